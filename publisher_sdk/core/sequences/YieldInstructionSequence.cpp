/*
 * Hands an engine wait to the scheduler and watches for its end. Enumerator() starts
 * WaitThenFlag() on the host object; that routine yields the wait, then sets the shared flag,
 * which Enumerator() checks once per step.
 */
#include "publisher_sdk/core/sequences/YieldInstructionSequence.h"

#include <utility>

#include "publisher_sdk/core/host/ZGameObj.h"

namespace publisher_sdk {

namespace {

engine::Routine WaitThenFlag(engine::YieldInstruction instruction, std::shared_ptr<bool> flag) {
    using Kind = engine::YieldInstruction::Kind;
    switch (instruction.kind) {
        case Kind::Seconds:
            co_yield engine::WaitForSeconds{static_cast<float>(instruction.seconds)};
            break;
        case Kind::SecondsRealtime:
            co_yield engine::WaitForSecondsRealtime{static_cast<float>(instruction.seconds)};
            break;
        case Kind::EndOfFrame:
            co_yield engine::WaitForEndOfFrame{};
            break;
        case Kind::FixedUpdate:
            co_yield engine::WaitForFixedUpdate{};
            break;
        case Kind::Until:
            co_yield engine::WaitUntil{instruction.predicate};
            break;
        case Kind::While:
            co_yield engine::WaitWhile{instruction.predicate};
            break;
        case Kind::Custom:
            co_yield instruction.custom;
            break;
        // Kinds without a case of their own, NextFrame among them, wait a single frame.
        default:
            co_yield nullptr;
            break;
    }
    *flag = true;
}

}  // namespace

YieldInstructionSequence::YieldInstructionSequence(engine::YieldInstruction instruction)
    : instruction_(std::move(instruction)) {}

engine::Routine YieldInstructionSequence::Enumerator() {
    // Both routines hold the flag by shared pointer, so WaitThenFlag() can still write it after
    // this sequence is destroyed. It is cleared here because a run after Reset() would otherwise
    // see the earlier true and end at once.
    auto flag = flag_;
    *flag = false;
    engine::YieldInstruction copy;
    copy.kind = instruction_.kind;
    copy.seconds = instruction_.seconds;
    copy.predicate = instruction_.predicate;
    copy.custom = instruction_.custom;
    ZGameObj::Instance().StartCoroutine(WaitThenFlag(std::move(copy), flag));
    while (!*flag) co_yield nullptr;
}

}  // namespace publisher_sdk

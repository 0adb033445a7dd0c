/*
 * Steps through the children by yielding each one and resuming after it, with running_ marking the
 * child that errors and TryContinue are passed on to.
 */
#include "publisher_sdk/core/sequences/ChainSequence.h"

#include <utility>

namespace publisher_sdk {

ChainSequence::ChainSequence(std::vector<std::shared_ptr<Sequence<>>> sequences)
    : sequences_(std::move(sequences)) {}

engine::Routine ChainSequence::Enumerator() {
    for (const auto& child : sequences_) {
        if (!child) continue;
        running_ = child;
        co_yield std::shared_ptr<engine::CustomYieldInstruction>(child);
        // Without this rethrow the loop would go on to the next child after a failure.
        if (child->Failed()) std::rethrow_exception(child->Exception());
    }
    running_.reset();
}

void ChainSequence::OnException(std::exception_ptr error) {
    // An error reaching the chain must not leave an unfinished child running.
    if (running_ && !running_->Done()) running_->Cancel();
    Sequence<>::OnException(std::move(error));
}

bool ChainSequence::TryContinue() {
    if (!Sequence<>::TryContinue()) return false;
    if (running_) running_->TryContinue();
    return true;
}

}  // namespace publisher_sdk

/*
 * Runs a stack of routines one step at a time, stepping only the top frame, which holds either a
 * routine or a child sequence. CheckCurrent() turns what a routine yields into a new frame on top,
 * first stepped by the next MoveNext(). Failures and cancel requests both go through
 * OnException(); while one is stored, Done() is true, yet the stack keeps its place, which is what
 * lets TryContinue() resume.
 */
#include "publisher_sdk/core/sequences/Sequence.h"

#include <random>
#include <typeinfo>

#include "publisher_sdk/core/sequences/SequenceExceptions.h"
#include "publisher_sdk/core/sequences/YieldInstructionSequence.h"

namespace publisher_sdk {

namespace {

std::array<std::uint64_t, 2> NewGuid() {
    thread_local std::mt19937_64 random{std::random_device{}()};
    return {random(), random()};
}

// The wait without its nested routine, which the stack now owns.
engine::YieldInstruction ShallowCopy(const engine::YieldInstruction& v) {
    engine::YieldInstruction copy;
    copy.kind = v.kind;
    copy.seconds = v.seconds;
    copy.predicate = v.predicate;
    copy.custom = v.custom;
    return copy;
}

// Holding the sequence by value in the routine keeps it alive while the routine is suspended.
engine::Routine WaitUntilDone(std::shared_ptr<Sequence<>> sequence) {
    while (!sequence->Done()) co_yield nullptr;
}

engine::Routine Drive(std::shared_ptr<Sequence<>> sequence) {
    while (sequence->MoveNext()) co_yield nullptr;
}

}  // namespace

Sequence<void>::Sequence() : guid_(NewGuid()) {}
Sequence<void>::~Sequence() = default;

std::string Sequence<void>::ExceptionMessage() const {
    if (!exception_) return {};
    try {
        std::rethrow_exception(exception_);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

bool Sequence<void>::Done() {
    EnsureBuilt();
    return Failed() || stack_.empty();
}

// Done() builds the stack first, so even an unstarted sequence can be cancelled. One that has
// already finished or failed keeps its outcome.
void Sequence<void>::Cancel() {
    if (Done()) return;
    OnException(std::make_exception_ptr(SequenceCancelException()));
}

bool Sequence<void>::TryContinue() {
    if (!exception_) return false;
    try {
        std::rethrow_exception(exception_);
    } catch (const SequenceCancelException&) {
        exception_ = nullptr;
        return true;
    } catch (...) {
        return false;
    }
}

engine::Routine Sequence<void>::Wait() {
    return WaitUntilDone(shared_from_this());
}

engine::Routine Sequence<void>::Run() {
    return Drive(shared_from_this());
}

void Sequence<void>::Reset() {
    stack_.clear();
    built_ = false;
}

// An empty stack also means finished, so built_ has to be a separate flag: without it a finished
// sequence would be built and run again.
void Sequence<void>::EnsureBuilt() {
    if (built_) return;
    built_ = true;
    stack_.push_back(Frame{Enumerator(), nullptr});
}

bool Sequence<void>::MoveNext() {
    if (Done()) return false;
    try {
        Frame& top = stack_.back();
        if (top.sequence) {
            // A child sequence runs its own waits; it is stepped once per step of ours.
            if (!top.sequence->MoveNext()) {
                // Taken out of the frame first: pop_back() destroys the frame, and the child is
                // still needed for its failure. With the child gone, a cleared or swallowed
                // failure resumes the routine below.
                auto child = std::move(top.sequence);
                stack_.pop_back();
                if (child->Failed()) OnException(child->Exception());
            }
        } else if (!top.routine.MoveNext()) {
            stack_.pop_back();
        } else {
            CheckCurrent(top.routine.Current());
        }
    } catch (...) {
        // The routine that threw has finished and leaves the stack on the next step.
        OnException(std::current_exception());
    }
    // Also true for the step that empties the stack: a routine that yields twice gives true three
    // times, then false.
    return true;
}

void Sequence<void>::CheckCurrent(engine::YieldInstruction& value) {
    using Kind = engine::YieldInstruction::Kind;
    if (stack_.size() == 1) current_ = ShallowCopy(value);
    switch (value.kind) {
        case Kind::NextFrame:
            return;
        case Kind::Nested:
            if (value.nested) {
                engine::Routine nested = std::move(*value.nested);
                value.nested.reset();
                stack_.push_back(Frame{std::move(nested), nullptr});
            }
            return;
        case Kind::Custom:
            if (auto child = std::dynamic_pointer_cast<Sequence<void>>(value.custom)) {
                stack_.push_back(Frame{engine::Routine(), std::move(child)});
                return;
            }
            break;
        default:
            break;
    }
    auto wait = std::make_shared<YieldInstructionSequence>(ShallowCopy(value));
    stack_.push_back(Frame{engine::Routine(), std::move(wait)});
}

void Sequence<void>::OnException(std::exception_ptr error) {
    exception_ = std::move(error);
}

bool Sequence<void>::Equals(const Sequence& other) const {
    // Through a named reference: typeid of *this reads as an expression with side effects.
    const Sequence& self = *this;
    return typeid(self) == typeid(other) && guid_ == other.guid_;
}

// Multiplying one half keeps equal halves from cancelling out in the XOR: {5, 5} would otherwise
// hash 0.
std::size_t Sequence<void>::HashCode() const {
    return std::hash<std::uint64_t>{}(guid_[0] ^ (guid_[1] * 0x9E3779B97F4A7C15ull));
}

}  // namespace publisher_sdk

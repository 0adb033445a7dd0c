/*
 * Advances several child sequences side by side, one step each per pass. Enumerator runs until all
 * are done, WaitOne until the first is; both leave no unfinished child behind when they end early
 * through an error or a winner.
 */
#include "publisher_sdk/core/sequences/MultiSequence.h"

#include <utility>

namespace publisher_sdk {

namespace {

// Taken by value: the coroutine frame then holds a share of the sequence while it is suspended.
engine::Routine StepUntilOneDone(std::shared_ptr<MultiSequence> multi) {
    auto anyDone = [&] {
        for (const auto& child : multi->sequences()) {
            if (child->Done()) return true;
        }
        // An empty set counts as done, otherwise the loop below would never end.
        return multi->sequences().empty();
    };
    while (!anyDone()) {
        multi->MoveNext();
        if (anyDone()) break;
        co_yield nullptr;
    }
    for (const auto& child : multi->sequences()) {
        if (!child->Done()) child->Cancel();
    }
}

}  // namespace

MultiSequence::MultiSequence(std::vector<std::shared_ptr<Sequence<>>> sequences) {
    for (auto& child : sequences) {
        if (child) sequences_.push_back(std::move(child));
    }
}

engine::Routine MultiSequence::Enumerator() {
    for (;;) {
        bool advanced = false;
        for (const auto& child : sequences_) {
            // Checked before Done as well as after the step, so a child that failed outside this
            // loop is not passed over as finished.
            if (child->Failed()) std::rethrow_exception(child->Exception());
            if (child->Done()) continue;
            child->MoveNext();
            advanced = true;
            if (child->Failed()) std::rethrow_exception(child->Exception());
        }
        // Ends on the pass after the last step: children needing one and three steps give three
        // yielding passes, and the fourth returns.
        if (!advanced) co_return;
        co_yield nullptr;
    }
}

engine::Routine MultiSequence::WaitOne() {
    return StepUntilOneDone(std::static_pointer_cast<MultiSequence>(shared_from_this()));
}

void MultiSequence::OnException(std::exception_ptr error) {
    for (const auto& child : sequences_) {
        if (!child->Done()) child->Cancel();
    }
    Sequence<>::OnException(std::move(error));
}

bool MultiSequence::TryContinue() {
    if (!Sequence<>::TryContinue()) return false;
    for (const auto& child : sequences_) child->TryContinue();
    return true;
}

}  // namespace publisher_sdk

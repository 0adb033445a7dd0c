/*
 * Connects actions to the one queue that the pump drains, and turns a stored exception into text.
 */
#include "publisher_sdk/core/actions/ZAction.h"

#include "engine/core/Service.h"

namespace publisher_sdk {

// The action must be owned by a shared_ptr; otherwise shared_from_this throws std::bad_weak_ptr.
void ZAction::Schedule() {
    ActionQueue().Enqueue(shared_from_this());
}

void ZAction::Cancel() {
    ActionQueue().Remove(shared_from_this());
}

std::string ZAction::ExceptionMessage() const {
    auto error = Exception();
    if (!error) return {};
    try {
        // An exception_ptr cannot be read directly, so it is rethrown to reach what().
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

namespace {
struct ActionQueueSlot {
    ZActionQueue queue;
};
}  // namespace

ZActionQueue& ZAction::ActionQueue() {
    return engine::Service<ActionQueueSlot>().queue;
}

}  // namespace publisher_sdk

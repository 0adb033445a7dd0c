/*
 * Puts actions on one process-wide queue, takes them off again, and turns a stored failure into
 * text. Schedule and Cancel need the action to be owned by a shared_ptr, because shared_from_this
 * throws otherwise.
 */
#include "publisher_sdk/core/ZAction.h"

namespace publisher_sdk {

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
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

ZActionQueue& ZAction::ActionQueue() {
    static ZActionQueue queue;
    return queue;
}

}  // namespace publisher_sdk

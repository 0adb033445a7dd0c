/*
 * Repeats an action by putting it back into the action queue with a new earliest run time.
 * CanInvoke holds it there until that time, and Invoke runs the wrapped action and calls
 * Reschedule.
 */
#include "publisher_sdk/core/actions/RepeatAction.h"

#include <utility>

#include "publisher_sdk/core/actions/UnitAction.h"
#include "publisher_sdk/core/data/ZTime.h"

namespace publisher_sdk {

RepeatAction::RepeatAction(std::function<void()> callback, std::chrono::milliseconds interval)
    : RepeatAction(std::make_shared<UnitAction<>>(std::move(callback)), interval) {}

RepeatAction::RepeatAction(std::shared_ptr<ZAction> action, std::chrono::milliseconds interval)
    : EndAction(std::move(action)),
      invokableTime_(ZTime::CurrentTimeMillis()),
      interval_(interval) {}

bool RepeatAction::CanInvoke() {
    if (cancel_) return false;
    if (ZTime::CurrentTimeMillis() < invokableTime_.load()) return false;
    return EndAction::CanInvoke();
}

void RepeatAction::Invoke() {
    // Catches a cancel that came after the action had already left the queue.
    if (cancel_) return;
    RunBase();
    // The interval counts from the end of the run: a 2 s run with a 5 s interval starts about
    // every 7 s.
    Reschedule();
}

void RepeatAction::Cancel() {
    std::lock_guard lock(scheduleMutex_);
    cancel_ = true;
    ZAction::Cancel();
}

void RepeatAction::Reschedule() {
    // Set before queueing, so the action is never queued with its old, already passed time.
    invokableTime_ = ZTime::CurrentTimeMillis() + interval_.count();
    std::lock_guard lock(scheduleMutex_);
    if (!cancel_) Schedule();
}

void ScheduleAction::Invoke() {
    if (cancel_) return;
    Reschedule();
    RunBase();
}

}  // namespace publisher_sdk

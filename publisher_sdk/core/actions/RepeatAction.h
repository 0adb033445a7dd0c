#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "publisher_sdk/core/actions/ChainAction.h"

namespace publisher_sdk {

/// Runs the wrapped action as soon as it is scheduled, then again each interval until
/// cancelled. It is queued again only after the wrapped action returned, and never once
/// cancelled: a cancel that meets a run in progress takes effect when the run ends.
class RepeatAction : public EndAction {
public:
    RepeatAction(std::function<void()> callback, std::chrono::milliseconds interval);
    RepeatAction(std::shared_ptr<ZAction> action, std::chrono::milliseconds interval);

    bool CanInvoke() override;
    void Invoke() override;
    void Cancel() override;
    bool IsCancelled() const override { return cancel_.load(); }

    std::int64_t invokableTime() const { return invokableTime_.load(); }
    std::chrono::milliseconds TimeSpan() const { return interval_; }
    bool cancelled() const { return cancel_.load(); }

protected:
    void Reschedule();
    void RunBase() { EndAction::Invoke(); }

    std::atomic<std::int64_t> invokableTime_;
    // Cancel and the re-queue after a run exclude each other, so the re-queue either happens
    // before the cancel (which then takes the action out) or not at all.
    std::mutex scheduleMutex_;
    std::atomic<bool> cancel_{false};
    std::chrono::milliseconds interval_;
};

/// Like RepeatAction, but queues its next run before running the wrapped action, so a throwing
/// action keeps repeating.
class ScheduleAction : public RepeatAction {
public:
    using RepeatAction::RepeatAction;
    void Invoke() override;
};

}  // namespace publisher_sdk

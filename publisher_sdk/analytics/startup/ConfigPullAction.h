#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>

#include "publisher_sdk/analytics/config/ConfigRequest.h"

#include "publisher_sdk/core/actions/ZAction.h"

namespace publisher_sdk {

/// The configuration pull: runs UpdateFromWeb until it succeeds, waiting longer after each
/// failure (wall clock), doubling from the first delay up to the longest. The request is built
/// on the main thread, where the repositories and the clock are read; only the post runs on a
/// worker. With no host configured it is not tried at all.
class ConfigPullAction : public StartAction {
public:
    ConfigPullAction(std::chrono::milliseconds firstDelay, std::chrono::milliseconds maxDelay)
        : firstDelay_(firstDelay), maxDelay_(maxDelay) {}

    bool Done() const override { return done_.load(); }
    std::exception_ptr Exception() const override;
    bool CanInvoke() override;
    void Invoke() override;
    /// Without a host there is nothing to retry: the pump drops the action.
    bool IsCancelled() const override { return noHost_.load(); }

    int failures() const { return failures_.load(); }
    /// Wall-clock epoch milliseconds of the next attempt.
    std::int64_t nextAttempt() const { return nextAttempt_.load(); }

private:
    std::chrono::milliseconds firstDelay_;
    std::chrono::milliseconds maxDelay_;
    std::atomic<bool> done_{false};
    std::atomic<int> failures_{0};
    std::atomic<std::int64_t> nextAttempt_{0};
    std::atomic<bool> justFailed_{false};
    std::atomic<bool> noHost_{false};
    std::optional<ConfigRequest> request_;
    mutable std::mutex mutex_;
    std::exception_ptr error_;
};

}  // namespace publisher_sdk

/*
 * Passes an action's outcome from the thread that runs it to those that poll it. The mutex guards
 * the result and the exception, while the done flag is atomic and can be read without locking.
 */
#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

namespace publisher_sdk::detail {

/// Done flag, failure and result of an action, written on a worker and read anywhere.
template <class T>
class ActionOutcome {
public:
    bool Done() const { return done_.load(); }
    std::exception_ptr Exception() const {
        std::lock_guard lock(mutex_);
        return exception_;
    }
    std::optional<T> Result() const {
        std::lock_guard lock(mutex_);
        return result_;
    }
    void Succeed(T value) {
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(value);
        }
        // Set after the result is stored, so a reader that sees Done finds the result.
        done_ = true;
    }
    // Leaves done_ unset, so a caller waiting on Done alone must also check Exception.
    void Fail(std::exception_ptr error) {
        std::lock_guard lock(mutex_);
        exception_ = std::move(error);
    }

private:
    mutable std::mutex mutex_;
    std::atomic<bool> done_{false};
    std::exception_ptr exception_;
    std::optional<T> result_;
};

}  // namespace publisher_sdk::detail

/*
 * Wraps a callback as an action. Invoke runs it and stores either its value or its exception in
 * outcome_, which the query methods read. The exception does not leave Invoke, so callers must ask
 * Exception() to learn of a failure.
 */
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

#include "publisher_sdk/core/actions/ActionOutcome.h"
#include "publisher_sdk/core/actions/ZAction.h"

namespace publisher_sdk {

/// Runs a callback. A callback that throws leaves the action failed and never done.
template <class T = void>
class UnitAction : public ResultAction<T> {
public:
    explicit UnitAction(std::function<T()> action) : action_(std::move(action)) {}

    std::exception_ptr Exception() const override { return outcome_.Exception(); }
    bool Done() const override { return outcome_.Done(); }
    std::optional<T> Result() const override { return outcome_.Result(); }
    void Invoke() override {
        try {
            outcome_.Succeed(action_());
        } catch (...) {
            // Catching everything matters to MainThreadAction::TryInvoke, which waits until the
            // action is done or has an exception.
            outcome_.Fail(std::current_exception());
        }
    }
    std::optional<T> InvokeAndGet() {
        Invoke();
        return Result();
    }

private:
    std::function<T()> action_;
    detail::ActionOutcome<T> outcome_;
};

// A void callback has no value to pass to Succeed, and std::optional<void> is not allowed, so this
// form derives from StartAction and has no Result.
template <>
class UnitAction<void> : public StartAction {
public:
    explicit UnitAction(std::function<void()> action) : action_(std::move(action)) {}

    std::exception_ptr Exception() const override { return outcome_.Exception(); }
    bool Done() const override { return outcome_.Done(); }
    void Invoke() override {
        try {
            action_();
            // The empty monostate stands in for a value and marks the run as done.
            outcome_.Succeed({});
        } catch (...) {
            outcome_.Fail(std::current_exception());
        }
    }

private:
    std::function<void()> action_;
    detail::ActionOutcome<std::monostate> outcome_;
};

}  // namespace publisher_sdk

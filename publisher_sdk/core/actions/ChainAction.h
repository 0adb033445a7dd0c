#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "publisher_sdk/core/actions/ZAction.h"

namespace publisher_sdk {

/// Wraps another action and adds a condition to it; everything else is the wrapped action's.
class ChainAction : public ZAction {
public:
    explicit ChainAction(std::shared_ptr<ZAction> baseAction)
        : baseAction_(std::move(baseAction)) {}

    std::exception_ptr Exception() const override { return baseAction_->Exception(); }
    bool Done() const override { return baseAction_->Done(); }
    void Cancel() override {
        ZAction::Cancel();
        baseAction_->Cancel();
    }
    void Invoke() override { baseAction_->Invoke(); }
    bool CanInvoke() override { return baseAction_->CanInvoke(); }
    bool IsCancelled() const override { return baseAction_->IsCancelled(); }

    const std::shared_ptr<ZAction>& BaseAction() const { return baseAction_; }

protected:
    /// The wrapped action's value, when it produces one of type T.
    template <class T>
    std::optional<T> BaseResult() const {
        if (auto typed = std::dynamic_pointer_cast<ResultAction<T>>(baseAction_)) {
            return typed->Result();
        }
        return std::nullopt;
    }

    /// Runs the action now if its condition allows, and hands back its value.
    template <class T>
    bool TryInvokeInto(std::optional<T>& result) {
        result.reset();
        if (!CanInvoke()) return false;
        Invoke();
        result = BaseResult<T>();
        return true;
    }

private:
    std::shared_ptr<ZAction> baseAction_;
};

/// Wraps another action and repeats or reschedules it; Cancel takes this action off the queue.
class EndAction : public ZAction {
public:
    explicit EndAction(std::shared_ptr<ZAction> baseAction) : baseAction_(std::move(baseAction)) {}

    std::exception_ptr Exception() const override { return baseAction_->Exception(); }
    bool Done() const override { return baseAction_->Done(); }
    void Invoke() override { baseAction_->Invoke(); }
    bool CanInvoke() override { return baseAction_->CanInvoke(); }

    const std::shared_ptr<ZAction>& BaseAction() const { return baseAction_; }

private:
    std::shared_ptr<ZAction> baseAction_;
};

}  // namespace publisher_sdk

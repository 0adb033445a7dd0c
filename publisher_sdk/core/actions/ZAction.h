#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "publisher_sdk/core/concurrency/ZQueue.h"

namespace publisher_sdk {

class ZAction;
using ZActionQueue = ZQueue<std::shared_ptr<ZAction>>;

/// A unit of SDK work. Scheduled actions wait in the runtime's ActionQueue; the action pump
/// looks at one per frame and runs it on a worker once CanInvoke() holds. Create actions with
/// std::make_shared.
class ZAction : public std::enable_shared_from_this<ZAction> {
public:
    virtual ~ZAction() = default;

    virtual std::exception_ptr Exception() const { return nullptr; }
    virtual bool Done() const { return false; }
    /// Appends this action to ActionQueue.
    virtual void Schedule();
    /// Takes this action out of ActionQueue if it waits there.
    virtual void Cancel();
    virtual void Invoke() = 0;
    /// Asked on the main thread.
    virtual bool CanInvoke() = 0;
    /// A cancelled action never runs again; the pump drops it when it meets it.
    virtual bool IsCancelled() const { return false; }

    std::string ExceptionMessage() const;

    static ZActionQueue& ActionQueue();
};

/// An action that may always run.
class StartAction : public ZAction {
public:
    bool CanInvoke() override { return true; }
};

/// A start action that produces a value.
template <class T>
class ResultAction : public StartAction {
public:
    /// Empty until the action has succeeded.
    virtual std::optional<T> Result() const = 0;
};

}  // namespace publisher_sdk

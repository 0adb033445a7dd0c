/*
 * Adds a minimum waiting time to an action or a plain callback, which is first wrapped in a
 * UnitAction. A pump that asks CanInvoke keeps requeuing the action until the time is up.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "publisher_sdk/core/actions/ChainAction.h"
#include "publisher_sdk/core/actions/UnitAction.h"
#include "publisher_sdk/core/data/ZTime.h"

namespace publisher_sdk {

/// Holds the wrapped action back until delayTime has passed since construction (wall clock).
template <class T = void>
class DelayAction : public ChainAction {
public:
    DelayAction(std::function<T()> callback, std::chrono::milliseconds delayTime)
        : DelayAction(std::make_shared<UnitAction<T>>(std::move(callback)), delayTime) {}
    // The wait counts from here, not from scheduling, so an action scheduled late may be ready at
    // once.
    DelayAction(std::shared_ptr<ZAction> action, std::chrono::milliseconds delayTime)
        : ChainAction(std::move(action)),
          createTime_(ZTime::CurrentTimeMillis()),
          delayTime_(delayTime) {}

    bool CanInvoke() override {
        // Created at 10000 with a delay of 500, it is refused at 10499 and let through at 10500.
        if (ZTime::CurrentTimeMillis() < createTime_ + delayTime_.count()) return false;
        // The wrapped action's own condition must hold as well, and is asked only once the delay
        // has passed.
        return ChainAction::CanInvoke();
    }

    /// Runs now if allowed; result is the wrapped action's value.
    template <class U = T>
    requires(!std::is_void_v<U>) bool TryInvoke(std::optional<U>& result) {
        // Empties result first, so a refused call leaves no old value behind. The extra parameter
        // U keeps the class usable with T = void, for which optional cannot exist.
        return TryInvokeInto(result);
    }

    std::int64_t createTime() const { return createTime_; }
    std::chrono::milliseconds delayTime() const { return delayTime_; }

private:
    std::int64_t createTime_;
    std::chrono::milliseconds delayTime_;
};

}  // namespace publisher_sdk

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "publisher_sdk/core/actions/ChainAction.h"
#include "publisher_sdk/core/actions/UnitAction.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/host/ZInitState.h"
#include "publisher_sdk/core/host/ZSdkException.h"

namespace publisher_sdk {

/// Holds the wrapped action back until the SDK's start-up has succeeded.
template <class T = void>
class WaitInit : public ChainAction {
public:
    explicit WaitInit(std::function<T()> callback)
        : WaitInit(std::make_shared<UnitAction<T>>(std::move(callback))) {}
    explicit WaitInit(std::shared_ptr<ZAction> action) : ChainAction(std::move(action)) {}

    bool CanInvoke() override {
        if (!ZInitState::InitComplete()) return false;
        return ChainAction::CanInvoke();
    }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TryInvoke(std::optional<U>& result) {
        return TryInvokeInto(result);
    }

    /// Blocks the calling worker until start-up has succeeded; never call it on the main
    /// thread, which is the one that finishes start-up. Throws ZSdkException when the runtime
    /// shuts down meanwhile.
    template <class U = T>
    requires(!std::is_void_v<U>) std::optional<U> InvokeAndGet() {
        while (!CanInvoke()) {
            if (SdkWorkers::StopRequested()) throw ZSdkException("Zorvan: shutting down");
            std::this_thread::yield();
        }
        Invoke();
        return BaseResult<U>();
    }
};

}  // namespace publisher_sdk

#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

#include "publisher_sdk/core/actions/ChainAction.h"
#include "publisher_sdk/core/actions/UnitAction.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/concurrency/ZThreadService.h"
#include "publisher_sdk/core/host/ZSdkException.h"

namespace publisher_sdk {

/// Runs the wrapped action on the main thread: at once when invoked there, otherwise through
/// the main-thread queue on a later frame.
template <class T = void>
class MainThreadAction : public ChainAction {
public:
    explicit MainThreadAction(std::function<T()> callback)
        : MainThreadAction(std::make_shared<UnitAction<T>>(std::move(callback))) {}
    explicit MainThreadAction(std::shared_ptr<ZAction> action) : ChainAction(std::move(action)) {}

    void Invoke() override {
        if (ZThreadService::IsMainThread()) {
            ChainAction::Invoke();
        } else {
            ZThreadService::MainThreadActions().Enqueue(shared_from_this());
        }
    }

    /// From a worker: hands the action to the main thread and waits for it. False when no
    /// main thread is known; rethrows the action's failure. Throws ZSdkException when the
    /// runtime shuts down meanwhile: its main thread will not pump again.
    template <class U = T>
    requires(!std::is_void_v<U>) bool TryInvoke(std::optional<U>& result) {
        result.reset();
        if (!ZThreadService::MainThreadId()) return false;
        Invoke();
        while (!Done() && !Exception()) {
            if (SdkWorkers::StopRequested()) throw ZSdkException("Zorvan: shutting down");
            std::this_thread::yield();
        }
        if (auto error = Exception()) std::rethrow_exception(error);
        result = BaseResult<U>();
        return true;
    }
};

}  // namespace publisher_sdk

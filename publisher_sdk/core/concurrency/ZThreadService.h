#pragma once

#include <optional>
#include <thread>

#include "engine/core/Signal.h"
#include "publisher_sdk/core/actions/ZAction.h"
#include "publisher_sdk/core/host/ServiceInterfaces.h"

namespace publisher_sdk {

/// Knows the main thread of the current runtime and brings main-thread actions back to it, one
/// per frame.
class ZThreadService : public IPioneerService {
public:
    /// Start-up hook after the first scene: takes the calling thread as the main thread and
    /// starts the main-thread pump on the host object (made if missing). Calling it again only
    /// takes the thread again.
    static void Init();

    static std::optional<std::thread::id> MainThreadId();
    static void SetMainThreadId(std::optional<std::thread::id> id);
    static bool IsMainThread();
    static ZActionQueue& MainThreadActions();

    /// Runs at most one waiting main-thread action.
    static void PumpOne();

    void OnPreContinue() override;
};

}  // namespace publisher_sdk

#pragma once

#include <chrono>

#include "publisher_sdk/analytics/config/ConfigRequest.h"
#include "publisher_sdk/analytics/config/ZorvanConfig.h"
#include "publisher_sdk/analytics/startup/IZInit.h"

namespace publisher_sdk {

/// Pulls the A/B configuration on a worker. Start-up waits for the pull at most
/// MaxStartupWaitSeconds of game real time, then goes on with the stored configuration while
/// the pull keeps retrying, with growing pauses, until it succeeds.
class ZorvanConfig::ZConfigInit : public IZInit {
public:
    static constexpr double MaxStartupWaitSeconds = 10;
    static constexpr std::chrono::milliseconds FirstRetryDelay{2000};
    static constexpr std::chrono::milliseconds MaxRetryDelay{120000};

    engine::Routine Init() override;

    /// One pull (blocking, for workers): on success stores the reply, rebuilds the typed
    /// configs and raises OnUpdateFromNet on the main thread; throws otherwise.
    static void UpdateFromWeb();
    static void UpdateFromWeb(const ConfigRequest& request);
};

}  // namespace publisher_sdk

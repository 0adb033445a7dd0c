#include "publisher_sdk/analytics/startup/ZConfigInit.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "publisher_sdk/analytics/config/ConfigRequest.h"
#include "publisher_sdk/analytics/config/ZConfigRepo.h"
#include "publisher_sdk/analytics/startup/ConfigPullAction.h"
#include "publisher_sdk/core/actions/MainThreadAction.h"

namespace publisher_sdk {

engine::Routine ZorvanConfig::ZConfigInit::Init() {
    auto pull = std::make_shared<ConfigPullAction>(FirstRetryDelay, MaxRetryDelay);
    pull->Schedule();
    const double deadline = engine::Time::unscaledTimeAsDouble() + MaxStartupWaitSeconds;
    while (!pull->Done()) {
        if (engine::Time::unscaledTimeAsDouble() >= deadline) {
            // Offline: everything that waits for start-up works on the stored values; the
            // pull goes on and raises OnUpdateFromNet when it gets through.
            engine::Log::Warning(
                "Zorvan: A/B configuration not pulled yet; starting on the stored configuration");
            break;
        }
        co_yield nullptr;
    }
}

void ZorvanConfig::ZConfigInit::UpdateFromWeb() {
    UpdateFromWeb(ConfigRequest());
}

void ZorvanConfig::ZConfigInit::UpdateFromWeb(const ConfigRequest& request) {
    SetUpdateFromNet(ExecState::Processing);
    // The network call stays outside the lock: message creation on the main thread takes it.
    const ConfigResponse response = request.Connect();
    {
        std::lock_guard lock(Locker());
        ResetAbTestingString();
        ZConfigRepo::Save(response);
        Cache().Clear();
        SetUpdateFromNet(ExecState::Succeed);
    }
    std::make_shared<MainThreadAction<>>([] { OnUpdateFromNet().Raise(); })->Schedule();
}

}  // namespace publisher_sdk

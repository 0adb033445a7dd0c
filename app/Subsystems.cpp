#include "app/Subsystems.h"

#include "content/scenes/LiquidLab.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "publisher_sdk/analytics/startup/AnalyticsStartupHooks.h"
#include "publisher_sdk/core/host/SdkStartupHooks.h"

namespace app {

void InstallEngineRunners(engine::Runtime& runtime) {
    engine::RoutineScheduler::Install(runtime);
    engine::TweenManager::Install(runtime);
}

void RegisterSubsystems() {
    // The SDK core first: its data folder and device facts come before the SDK's own start-up.
    publisher_sdk::RegisterSdkCoreStartupHooks();
    publisher_sdk::RegisterAnalyticsStartupHooks();
    content::RegisterLiquidLab();
}

}  // namespace app

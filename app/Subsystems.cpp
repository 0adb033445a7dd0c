#include "app/Subsystems.h"

#include "content/scenes/LiquidLab.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "publisher_sdk/core/host/SdkStartupHooks.h"

namespace app {

void InstallEngineRunners(engine::Runtime& runtime) {
    engine::RoutineScheduler::Install(runtime);
    engine::TweenManager::Install(runtime);
}

void RegisterSubsystems() {
    publisher_sdk::RegisterSdkCoreStartupHooks();
    content::RegisterLiquidLab();
}

}  // namespace app

#include "app/Subsystems.h"

#include "content/scenes/LiquidLab.h"
#include "content/scenes/ShellScenes.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"
#include "publisher_sdk/analytics/startup/AnalyticsStartupHooks.h"
#include "publisher_sdk/core/host/SdkStartupHooks.h"
#include "services/simulated/InstallSimulatedServices.h"
#include "services/simulated/VendorScript.h"
#include "startup/StartupHooks.h"

namespace app {

void InstallEngineRunners(engine::Runtime& runtime) {
    engine::RoutineScheduler::Install(runtime);
    engine::TweenManager::Install(runtime);
}

void RegisterSubsystems() {
    // The SDK core first: its data folder and device facts come before the SDK's own start-up.
    publisher_sdk::RegisterSdkCoreStartupHooks();
    publisher_sdk::RegisterAnalyticsStartupHooks();
    // The vendors' simulators, scripted by the file MIXSIP_VENDORS_FILE names (when set).
    services::InstallSimulatedServices(services::VendorScript::FileFromEnvironment());
    // The notification helper finds its activity before the first scene.
    startup::RegisterStartupHooks();
    content::RegisterShellScenes();
    content::RegisterLiquidLab();
}

}  // namespace app

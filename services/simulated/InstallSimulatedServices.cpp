/*
 * Brings each simulated service into being through its Get() call, so that the vendor script then
 * changes settings on existing instances, and last queues GameEventTracker::Init for the start-up
 * phases to run.
 */
#include "services/simulated/InstallSimulatedServices.h"

#include "engine/core/StartupHooks.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"
#include "platform/consent/ConsentService.h"
#include "platform/remote_config/RemoteConfigService.h"
#include "platform/vendor/VendorWorker.h"
#include "services/GameEventTracker.h"
#include "services/simulated/VendorScript.h"

namespace services {

void InstallSimulatedServices(const std::filesystem::path& scriptFile) {
    // Made here, on the main thread: the vendor thread's frame tick registers on first use.
    platform::VendorWorker::Get();
    platform::AnalyticsService::Get();
    platform::RemoteConfigService::Get();
    platform::ConsentService::Get();
    platform::AttributionService::Get();
    // The result is not checked: an unreadable or malformed file leaves an error line, and
    // start-up goes on with the vendors unscripted.
    if (!scriptFile.empty()) VendorScript::ApplyFile(scriptFile);
    engine::StartupHooks::Register(engine::StartupPhase::BeforeSplashScreen, "game event tracker",
                                   &GameEventTracker::Init);
}

}  // namespace services

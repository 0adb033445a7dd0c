/*
 * Puts three callbacks into the engine's hook registry: ZorvanMain::Init for the phase before the
 * scene loads, AssignEvent and SdkMessages::Init for the phase after it. A flag held as an engine
 * service makes repeat calls return early.
 */
#include "publisher_sdk/analytics/startup/AnalyticsStartupHooks.h"

#include "engine/core/Service.h"
#include "engine/core/StartupHooks.h"
#include "publisher_sdk/analytics/config/AnalyticConfig.h"
#include "publisher_sdk/analytics/sending/SdkMessages.h"
#include "publisher_sdk/analytics/startup/ZorvanMain.h"

namespace publisher_sdk {

namespace {
struct AnalyticsHooksRegistered {
    bool done = false;
};
}  // namespace

void RegisterAnalyticsStartupHooks() {
    bool& done = engine::Service<AnalyticsHooksRegistered>().done;
    if (done) return;
    // Set before the registrations, so a call made during them adds nothing.
    done = true;
    using engine::StartupHooks;
    using engine::StartupPhase;
    StartupHooks::Register(StartupPhase::BeforeSceneLoad, "ZorvanMain.Init", ZorvanMain::Init);
    StartupHooks::Register(StartupPhase::AfterSceneLoad, "AnalyticConfigs.AssignEvent",
                           AnalyticConfigs::AssignEvent);
    StartupHooks::Register(StartupPhase::AfterSceneLoad, "SdkMessages.Init", SdkMessages::Init);
}

}  // namespace publisher_sdk

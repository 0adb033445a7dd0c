/*
 * Hands the SDK core's start-up functions to the engine, each under a name and a phase; nothing is
 * run here. A flag in the runtime's service table turns repeated calls into no-ops.
 */
#include "publisher_sdk/core/host/SdkStartupHooks.h"

#include "engine/core/Service.h"
#include "engine/core/StartupHooks.h"
#include "publisher_sdk/core/actions/ZActionPump.h"
#include "publisher_sdk/core/concurrency/ZThreadService.h"
#include "publisher_sdk/core/data/PlayTimeCheckService.h"
#include "publisher_sdk/core/data/RetentionCheckService.h"
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"
#include "publisher_sdk/core/data/ZFile.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"

namespace publisher_sdk {

namespace {
// Kept as a service, not a static, so that a second runtime starts with a clear flag and gets its
// own hooks.
struct CoreHooksRegistered {
    bool done = false;
};
}  // namespace

void RegisterSdkCoreStartupHooks() {
    bool& done = engine::Service<CoreHooksRegistered>().done;
    if (done) return;
    // Set before registering, so a later call returns above and no hook is registered twice. The
    // flag is a plain bool without a lock, so calls must not overlap on several threads.
    done = true;
    using engine::StartupHooks;
    using engine::StartupPhase;
    StartupHooks::Register(StartupPhase::BeforeSplashScreen, "ZFile.CachePersistentDataPath",
                           ZFile::CachePersistentDataPath);
    StartupHooks::Register(StartupPhase::BeforeSplashScreen, "ZDeviceInfoRepo.Init",
                           ZDeviceInfoRepo::Init);
    // The pumps are the host's first users: they create it, so its stop relay saves the pool.
    StartupHooks::Register(StartupPhase::AfterSceneLoad, "ZThreadService.Init",
                           ZThreadService::Init);
    StartupHooks::Register(StartupPhase::AfterSceneLoad, "InitZAction", ZActionPump::Init);
    StartupHooks::Register(StartupPhase::AfterSceneLoad, "ZPlayerInfoRepo.Init",
                           ZPlayerInfoRepo::Init);
    StartupHooks::Register(StartupPhase::AfterSceneLoad, "PlayTimeCheckService.Init",
                           PlayTimeCheckService::Init);
    StartupHooks::Register(StartupPhase::AfterSceneLoad, "RetentionCheckService.Init",
                           RetentionCheckService::Init);
}

}  // namespace publisher_sdk

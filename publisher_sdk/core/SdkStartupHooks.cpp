/*
 * Registers the SDK's initialisers with the engine under two start-up phases, passing each as a
 * function with a label. Nothing is initialised here; that happens when the registered functions
 * are called.
 */
#include "publisher_sdk/core/SdkStartupHooks.h"

#include <mutex>

#include "engine/core/StartupHooks.h"
#include "publisher_sdk/core/PlayTimeCheckService.h"
#include "publisher_sdk/core/RetentionCheckService.h"
#include "publisher_sdk/core/ZActionPump.h"
#include "publisher_sdk/core/ZDeviceInfoRepo.h"
#include "publisher_sdk/core/ZFile.h"
#include "publisher_sdk/core/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/ZThreadService.h"

namespace publisher_sdk {

void RegisterSdkCoreStartupHooks() {
    static std::once_flag once;
    // A repeated call registers nothing, and a concurrent one waits until the first has finished.
    std::call_once(once, [] {
        using engine::StartupHooks;
        using engine::StartupPhase;
        // Until this has run, ZFile asks the engine for the data folder on each use.
        StartupHooks::Register(StartupPhase::BeforeSplashScreen, "ZFile.CachePersistentDataPath",
                               ZFile::CachePersistentDataPath);
        StartupHooks::Register(StartupPhase::BeforeSplashScreen, "ZDeviceInfoRepo.Init",
                               ZDeviceInfoRepo::Init);
        // Init records the calling thread as the main thread, so this phase has to run there.
        StartupHooks::Register(StartupPhase::AfterSceneLoad, "ZThreadService.Init",
                               ZThreadService::Init);
        StartupHooks::Register(StartupPhase::AfterSceneLoad, "InitZAction", ZActionPump::Init);
        StartupHooks::Register(StartupPhase::AfterSceneLoad, "ZPlayerInfoRepo.Init",
                               ZPlayerInfoRepo::Init);
        // The play time clock starts with this hook, so time before it is not counted.
        StartupHooks::Register(StartupPhase::AfterSceneLoad, "PlayTimeCheckService.Init",
                               PlayTimeCheckService::Init);
        StartupHooks::Register(StartupPhase::AfterSceneLoad, "RetentionCheckService.Init",
                               RetentionCheckService::Init);
    });
}

}  // namespace publisher_sdk

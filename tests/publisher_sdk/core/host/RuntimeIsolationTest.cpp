/*
 * Drives a table of cases, each pairing a step that leaves a trace in SDK, platform or engine
 * state with a check that the trace is gone. For each row the loop builds one runtime, runs the
 * step, destroys that runtime, builds another and runs the check there. The steps and checks reach
 * their subjects through static accessors, so the live runtime decides what they see. The process
 * environment and the scratch data folder are not rebuilt between rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/Endpoints.h"
#include "engine/testing/TestRuntime.h"
#include "platform/play_services/PlayServices.h"
#include "publisher_sdk/core/actions/UnitAction.h"
#include "publisher_sdk/core/actions/ZAction.h"
#include "publisher_sdk/core/concurrency/ZThreadService.h"
#include "publisher_sdk/core/data/PlayTimeCheckService.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"
#include "publisher_sdk/core/data/ZFile.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/host/ServiceInterfaces.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "publisher_sdk/core/host/ZGenerics.h"
#include "publisher_sdk/core/host/ZInitState.h"
#include "publisher_sdk/core/host/ZMonoSingleton.h"
#include "tests/publisher_sdk/core/ScratchDataFolder.h"

namespace {

using namespace publisher_sdk;

struct Hosted : ZMonoSingleton<Hosted> {};
// A type of its own, so that the registry check can recognise it by dynamic_cast among whatever
// else is registered.
struct ExtraPioneer : IPioneerService {
    void OnPreContinue() override {}
};

// The two functions run in different runtimes, so fresh must look its subject up anew and never
// use a pointer or reference that touch obtained.
struct StateCase {
    const char* name;
    /// Leaves state behind in the current runtime.
    std::function<void()> touch;
    /// True when the current runtime shows none of it.
    std::function<bool()> fresh;
};

// Everything the SDK keeps belongs to the runtime that made it: a test that builds a second
// runtime after the first must find none of the first one's state.
TEST(RuntimeIsolation, ASecondRuntimeFindsNoneOfTheFirstOnesState) {
    // Declared before the table because the data folder row captures it by reference. A file
    // written in one row would still be here for the next runtime.
    publisher_sdk::testing::ScratchDataFolder data;
    const std::vector<StateCase> cases = {
        {"host object", [] { ZGameObj::Instance(); },
         [] { return engine::GameObject::Find("Zorvan") == nullptr; }},
        {"host events", [] { ZGameObj::OnUpdate().Add([] {}).Release(); },
         [] { return ZGameObj::OnUpdate().Count() == 0; }},
        {"running flag", [] { ZGameObj::Instance(); },
         [] { return !ZGameObj::ApplicationRunning(); }},
        {"mono singleton", [] { Hosted::Instance(); }, [] { return !Hosted::Exists(); }},
        {"action queue", [] { std::make_shared<UnitAction<>>([] {})->Schedule(); },
         [] { return ZAction::ActionQueue().IsEmpty(); }},
        {"main thread", [] { ZThreadService::Init(); },
         [] { return !ZThreadService::MainThreadId(); }},
        {"init state", [] { ZInitState::Set(ExecState::Succeed); },
         [] { return ZInitState::Get() == ExecState::NotStarted; }},
        {"data pool", [] { ZDataPool::Instance().Save("k", 1); },
         [] { return !ZDataPool::Instance().HasKey("k"); }},
        {"player caches", [] { ZPlayerInfoRepo::SetMaxPassedLevel(7); },
         [] { return ZPlayerInfoRepo::MaxPassedLevel() == 0; }},
        {"device facts", [] { ZDeviceInfoRepo::SetScreen(640, 480, 2); },
         [] { return ZDeviceInfoRepo::Get().ScreenWidth == 0; }},
        {"play time", [] { PlayTimeCheckService::Init(); },
         [] { return PlayTimeCheckService::SessionStartTime() == 0; }},
        {"service registry",
         [] {
             ZGenerics::Register<IPioneerService>("ExtraPioneer",
                                                  [] { return std::make_shared<ExtraPioneer>(); });
         },
         [] {
             // Looks for the one concrete type instead of an empty list: services registered by
             // others must not fail the row.
             for (const auto& s : ZGenerics::GetInstances<IPioneerService>()) {
                 if (dynamic_cast<ExtraPioneer*>(s.get()) != nullptr) return false;
             }
             return true;
         }},
        {"data folder",
         [&] {
             const auto elsewhere = data.Path() / "elsewhere";
             ::setenv("MIXSIP_DATA_DIR", elsewhere.c_str(), 1);
             // Caches the other path while the variable points there; the variable is then set
             // back. The check can match data.Path() only if the second runtime does not keep the
             // path cached here.
             ZFile::CachePersistentDataPath();
             ::setenv("MIXSIP_DATA_DIR", data.Path().c_str(), 1);
         },
         [&] { return ZFile::PersistentDataPath() == data.Path(); }},
        {"play services", [] { platform::PlayServices::Get().SetAdvertisingId("ad-1"); },
         [] { return platform::PlayServices::Get().AdvertisingId().empty(); }},
        {"endpoints", [] { engine::Endpoints::SetOverride("netcheck", "http://127.0.0.1:1"); },
         [] { return engine::Endpoints::Host("netcheck").empty(); }},
    };
    for (const auto& c : cases) {
        {
            // The inner braces end this runtime before the next one is built, so the two never
            // overlap.
            engine::testing::TestRuntime first;
            c.touch();
        }
        engine::testing::TestRuntime second;
        // Must run while the second runtime is alive. EXPECT rather than ASSERT lets the remaining
        // rows run, and the name tells which one failed.
        EXPECT_TRUE(c.fresh()) << c.name;
    }
}

}  // namespace

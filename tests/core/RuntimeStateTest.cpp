/*
 * Fills one runtime with singletons, listeners, a log observer, a scene and a template, destroys
 * it, and checks that a second runtime starts with none of them. The other test calls the same
 * accessors with no runtime alive and expects null results and refused registrations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/HLog.h"
#include "core/Singleton.h"
#include "core/SingletonDontDestroyMono.h"
#include "core/SingletonMono.h"
#include "engine/core/Assets.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneRegistry.h"
#include "engine/testing/TestRuntime.h"

// Everything the static accessors reach belongs to the runtime that was current when it was made,
// so a test (or a restarted game) never sees the previous run's state.
namespace {

using core::EventDelegate;
using core::EventManager;
using engine::GameObject;
using engine::testing::TestRuntime;

struct Tally : core::Singleton<Tally> {
    int n = 0;
};
struct Keeper : core::SingletonDontDestroyMono<Keeper> {};
struct Helper : core::SingletonDontDestroyMonoAuto<Helper> {};
struct Local : core::SingletonMono<Local> {};
struct Ping : core::IEventParameterBase {};

TEST(RuntimeStateTest, TwoRuntimesOneAfterTheOtherShareNoSingletonAndNoListener) {
    int heard = 0;
    std::vector<std::string> studioLog;
    {
        // Lives in an inner block, so it is gone before the second runtime is made. The counter
        // and the log stay outside to catch late calls.
        TestRuntime first;
        Tally::Instance().n = 5;
        first.Create("keeper").AddComponent<Keeper>();
        // The second Keeper is rejected, so the returned reference tests false and the flag
        // checked next is set.
        EXPECT_FALSE(first.Create("duplicate").AddComponent<Keeper>());
        ASSERT_TRUE(Keeper::IsDestroyedFlag());
        ASSERT_NE(Helper::Instance(), nullptr);
        first.Create("local").AddComponent<Local>();
        ASSERT_NE(Local::Instance(), nullptr);
        auto& bus = EventManager::Instance();
        bus.AddListener<Ping>(EventDelegate<Ping>(&heard, "scene", [&](const Ping&) { ++heard; }));
        // Same owner as the scene listener but another name, so both are kept and one event raises
        // the count to 2.
        bus.AddListener<Ping>(
            EventDelegate<Ping>(&heard, "persistent", [&](const Ping&) { ++heard; }), true);
        bus.TriggerEvent(Ping{});
        ASSERT_EQ(heard, 2);
        core::HLog::SetObserver(
            [&](std::string_view, const std::string& line) { studioLog.push_back(line); });
        engine::SceneRegistry::Register({"Only", "", 0, [](engine::Scene&) {}});
        engine::Assets::RegisterTemplate("Thing", [](GameObject&) {});
    }
    TestRuntime second;
    EXPECT_EQ(Tally::Instance().n, 0);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    EXPECT_FALSE(Keeper::IsDestroyedFlag()) << "the duplicate flag went with the first runtime";
    EXPECT_EQ(Local::Instance(), nullptr);
    // Looks for the object by name, because calling Helper::Instance() would create a new one.
    EXPECT_EQ(GameObject::Find("Helper"), nullptr);
    EventManager::Instance().TriggerEvent(Ping{});
    EXPECT_EQ(heard, 2) << "neither listener came along";
    // Would add a line to studioLog if the first runtime's observer were still attached.
    core::HLog::Log("unheard");
    EXPECT_TRUE(studioLog.empty());
    EXPECT_FALSE(engine::SceneRegistry::Find("Only"));
    EXPECT_FALSE(engine::Assets::HasTemplate("Thing"));

    second.Create("keeper").AddComponent<Keeper>();
    EXPECT_NE(Keeper::Instance(), nullptr) << "the second runtime registers a keeper of its own";
}

TEST(RuntimeStateTest, WithoutARuntimeAccessorsGiveNothingAndRegistrationsAreRefused) {
    // Starts capturing before the first access, so the count at the end covers the whole test.
    engine::LogCapture log;
    EXPECT_EQ(Keeper::Instance(), nullptr);
    // Even the singleton that creates itself on demand gives null when there is no runtime.
    EXPECT_EQ(Helper::Instance(), nullptr);
    EXPECT_EQ(Local::Instance(), nullptr);
    core::HLog::Log("nobody listens");
    EXPECT_FALSE(core::HLog::SetObserver([](std::string_view, const std::string&) {}));
    engine::SceneRegistry::Register({"Early", "", 0, {}});
    EXPECT_FALSE(engine::SceneRegistry::Find("Early"));
    // Exactly one message is expected from all the calls above, so the null lookups must not
    // report it as well.
    EXPECT_EQ(log.Count("create the runtime first"), 1u);
}

}  // namespace

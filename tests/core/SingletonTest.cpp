/*
 * Checks the lifetimes of the singleton kinds: a plain object, a persistent component, a
 * persistent one created on demand and one bound to its scene. The fixture registers a scene
 * holding a Keeper and a SceneThing, and an empty one. Loading them in turn shows which instances
 * survive and which are dropped.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "core/SingletonDontDestroyMono.h"
#include "core/SingletonMono.h"
#include "engine/core/SceneRegistry.h"
#include "engine/testing/TestRuntime.h"

namespace {

using engine::GameObject;
using engine::testing::TestRuntime;

struct Counter : core::Singleton<Counter> {
    int n = 0;
};

struct Keeper : core::SingletonDontDestroyMono<Keeper> {
    // Static, so the counts carry over from one test to the next until SetUp resets them.
    static inline int postAwakes = 0;
    static inline int postStarts = 0;
    void PostAwake() override { ++postAwakes; }
    void PostStart() override { ++postStarts; }
};

struct AutoService : core::SingletonDontDestroyMonoAuto<AutoService> {};

struct SceneThing : core::SingletonMono<SceneThing> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Keeper::postAwakes = 0;
        Keeper::postStarts = 0;
        // The callback builds the scene's objects on loading, so entering the scene again makes a
        // second Keeper. The runtime member already exists here, as registration requires.
        engine::SceneRegistry::Register(
            {"WithKeeper", "", 0, [](engine::Scene&) {
                 GameObject::Create("keeper-object").AddComponent<Keeper>();
                 GameObject::Create("thing").AddComponent<SceneThing>();
             }});
        engine::SceneRegistry::Register({"Empty", "", 1, [](engine::Scene&) {}});
    }
    TestRuntime rt;
};

TEST_F(SingletonTest, PlainSingletonIsCreatedOncePerProcess) {
    Counter::Instance().n = 4;
    EXPECT_EQ(Counter::Instance().n, 4);
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
}

TEST_F(SingletonTest, EnteringASceneTwiceKeepsTheFirstPersistentInstanceOnly) {
    rt.runtime().LoadSceneNow(*engine::SceneRegistry::Find("WithKeeper"));
    // PostStart is counted after a frame has run, not straight after the load.
    rt.frame();
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Keeper::postAwakes, 1);
    EXPECT_EQ(Keeper::postStarts, 1);

    rt.runtime().LoadSceneNow(*engine::SceneRegistry::Find("WithKeeper"));
    rt.frame();
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_TRUE(Keeper::IsDestroyedFlag());
    EXPECT_EQ(engine::FindObjectsOfType<Keeper>().size(), 1u);
    int named = 0;
    // Counts objects by name, which would also reveal a duplicate that lost its Keeper but was
    // itself left behind.
    for (GameObject* o : engine::detail::AllLoadedObjects(true))
        named += o->name == "keeper-object";
    EXPECT_EQ(named, 1) << "the duplicate's whole object is gone";
    // Still 1 after the second load: the rejected duplicate runs neither hook.
    EXPECT_EQ(Keeper::postAwakes, 1);
    EXPECT_EQ(Keeper::postStarts, 1);
}

TEST_F(SingletonTest, SceneSingletonIsSearchedAgainAfterItsSceneIsGone) {
    // An early lookup that finds nothing must not be remembered, since the same call has to
    // succeed after the load.
    EXPECT_EQ(SceneThing::Instance(), nullptr);
    rt.runtime().LoadSceneNow(*engine::SceneRegistry::Find("WithKeeper"));
    SceneThing* a = SceneThing::Instance();
    ASSERT_NE(a, nullptr);
    rt.runtime().LoadSceneNow(*engine::SceneRegistry::Find("Empty"));
    // The pointer found earlier must not be handed out once its scene has been replaced.
    EXPECT_EQ(SceneThing::Instance(), nullptr);
}

TEST_F(SingletonTest, AutoSingletonCreatesANamedPersistentObject) {
    // No scene provides this component, so the first access creates the object and names it after
    // the class.
    AutoService* s = AutoService::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name, "AutoService");
    EXPECT_EQ(s->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(AutoService::Instance(), s);
    rt.runtime().LoadSceneNow(*engine::SceneRegistry::Find("Empty"));
    EXPECT_EQ(AutoService::Instance(), s) << "survives the next scene load";
}

}  // namespace

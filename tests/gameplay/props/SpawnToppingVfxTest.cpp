/*
 * Checks that an ingredient event shows its effect as a copy under the spawn point, once for each
 * effect name. Events go through the shared event manager and are handled during the call, so the
 * tests count children straight after sending. The listener needs a frame to start before the
 * first event.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestRuntime.h"
#include "gameplay/GameEvents.h"
#include "gameplay/props/SpawnToppingVfx.h"

namespace gameplay {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class SpawnToppingVfxTest : public ::testing::Test {
protected:
    /// An effect template as items carry it: away from the origin and scaled.
    GameObject& Effect(const std::string& name) {
        // Position and scale are deliberately unlike the defaults, so a copy that kept the
        // template's values would fail the checks for zero and one.
        GameObject& vfx = rt.Create(name);
        vfx.transform().SetPosition({5, 5, 0});
        vfx.transform().SetLocalScale({3, 3, 3});
        return vfx;
    }
    static void Press(GameObject& vfx) {
        SpawnIngredientVfxEvent e;
        e.vfx = Ref<GameObject>(vfx);
        core::EventManager::Instance().TriggerEvent(e);
    }

    engine::testing::TestRuntime rt;
};

// Sparkle is sent twice but adds one child; Bubbles then adds the second. The recorded keys hold
// each name once, in the order first shown.
TEST_F(SpawnToppingVfxTest, EachEffectIsShownOnceAtTheSpawnPointAtItsOrigin) {
    GameObject& point = rt.Create("Point");
    point.transform().SetPosition({1, 2, 0});
    auto spawner = rt.Create("Vfx").AddComponent<SpawnToppingVfx>();
    spawner->SpawnPoint = Ref<engine::Transform>(point.transform());
    GameObject& sparkle = Effect("Sparkle");
    GameObject& bubbles = Effect("Bubbles");
    rt.frame();

    Press(sparkle);
    Press(sparkle);
    ASSERT_EQ(point.transform().childCount(), 1);
    engine::Transform& copy = point.transform().GetChild(0);
    EXPECT_EQ(copy.localPosition(), Vector3::zero());
    EXPECT_EQ(copy.localScale(), Vector3::one());
    // A local position of zero under a point at (1, 2, 0) gives exactly that point in the world.
    EXPECT_EQ(copy.position(), (Vector3{1, 2, 0}));
    Press(bubbles);
    EXPECT_EQ(point.transform().childCount(), 2);
    EXPECT_EQ(spawner->vfxKeys, (std::vector<std::string>{"Sparkle", "Bubbles"}));
}

TEST_F(SpawnToppingVfxTest, WithoutASpawnPointEffectsGoUnderItsOwnObject) {
    GameObject& self = rt.Create("Vfx");
    auto spawner = self.AddComponent<SpawnToppingVfx>();
    rt.frame();
    Press(Effect("Sparkle"));
    EXPECT_EQ(self.transform().childCount(), 1);
    // The missing spawn point has been filled in with the component's own transform.
    EXPECT_EQ(spawner->SpawnPoint.Get(), &self.transform());
}

TEST_F(SpawnToppingVfxTest, AnEmptyEventOrADestroyedListenerShowsNothing) {
    GameObject& self = rt.Create("Vfx");
    self.AddComponent<SpawnToppingVfx>();
    rt.frame();
    // The event carries no effect, so there is nothing to copy.
    core::EventManager::Instance().TriggerEvent(SpawnIngredientVfxEvent{});
    EXPECT_EQ(self.transform().childCount(), 0);
    engine::Destroy(self);
    // Destruction is completed by running a frame. The event manager outlives the object, so the
    // next event shows whether the listener has left it.
    rt.frame();
    GameObject& sparkle = Effect("Sparkle");
    Press(sparkle);
    // Searches for the copy's name, because the template itself is still in the scene.
    EXPECT_EQ(engine::GameObject::Find("Sparkle(Clone)"), nullptr);
}

}  // namespace
}  // namespace gameplay

#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "tests/liquid/LiquidTestSupport.h"

using namespace engine;
using namespace liquid;
using liquid_test::LiquidScene;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A level switches its liquids off and on while it sets up: the spawner must still keep its
// idle particles in step with its settings, whether it was switched off before or after its
// start-up wait ended.
TEST(SpawnerUpkeep, ASpawnerSwitchedOffAndOnStillAppliesItsSettingsToItsParticles) {
    for (double offAt : {0.1, 1.0}) {
        SCOPED_TRACE(offAt);
        LiquidScene scene;
        Hydrell_Spawner& s = scene.MakeSpawner();
        s.DropCount = 3;
        s.SetupParticles(false);
        scene.rt.advance(offAt, kFrame);
        s.gameObject().SetActive(false);
        scene.rt.frame(kFrame);
        s.gameObject().SetActive(true);
        scene.rt.advance(0.5, kFrame);
        s.ColliderSize = 0.3f;
        s.LinearDrag = 2;
        scene.rt.frame(kFrame);
        for (int i = 0; i < 3; ++i) {
            GameObject& particle = s.ParticleAt(i)->gameObject();
            EXPECT_FLOAT_EQ(particle.GetComponent<CircleCollider2D>()->radius(), 0.3f);
            EXPECT_FLOAT_EQ(particle.GetComponent<Rigidbody2D>()->drag(), 2);
        }
    }
}

TEST(SpawnerUpkeep, ASpawnerSwitchedOffDuringItsStartUpWaitPoursOnceWhenBackOn) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.SimulateOnAwake = true;
    s.DropCount = 5;
    s.DelayBetweenParticles = 0;
    scene.rt.advance(0.1, kFrame);
    s.gameObject().SetActive(false);
    scene.rt.advance(1.0, kFrame);
    EXPECT_EQ(LiquidScene::Live(s), 0);
    s.gameObject().SetActive(true);
    scene.rt.advance(1.0, kFrame);
    EXPECT_EQ(LiquidScene::Live(s), 5);
    // Switched off and on after the pour, it does not pour again.
    for (int i = 0; i < 5; ++i) s.ParticleAt(i)->SetActive(false);
    s.gameObject().SetActive(false);
    scene.rt.frame(kFrame);
    s.gameObject().SetActive(true);
    scene.rt.advance(1.0, kFrame);
    EXPECT_EQ(LiquidScene::Live(s), 0);
}

}  // namespace

/*
 * Checks how a device's tilt becomes the direction of gravity, and that the change is undone when
 * the tilting object is switched off or its scene is left. Gravity is global state, so the tests
 * read it back from the physics system after feeding in an acceleration and running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/TestRuntime.h"
#include "gameplay/props/Rotate.h"

namespace gameplay {
namespace {

using engine::Vector2;
using engine::Vector3;

// Allows a small error, since normalising and scaling the reading can round.
void ExpectGravity(Vector2 expected) {
    Vector2 g = engine::Physics2D::gravity();
    EXPECT_NEAR(g.x, expected.x, 1e-4f);
    EXPECT_NEAR(g.y, expected.y, 1e-4f);
}

TEST(RotateTest, GravityFollowsTheNormalisedTiltTimesTen) {
    engine::testing::TestRuntime rt;
    auto& input = engine::InputSystem::Install();
    rt.Create("Tilt").AddComponent<Rotate>();
    struct Case {
        Vector3 acceleration;
        Vector2 gravity;
    };
    // A reading of (0.5, 0, 0) is scaled to length 1 and then by 10, giving (10, 0). A reading
    // along z leaves nothing in the plane, and a zero reading has no direction at all, so both
    // give no gravity.
    const Case cases[] = {
        {{0, -1, 0}, {0, -10}},   // held upright
        {{0.5f, 0, 0}, {10, 0}},  // on its side: the length does not matter
        {{0.6f, -0.8f, 0}, {6, -8}}, {{0, 0, -1}, {0, 0}},  // lying flat on a table
        {{0, 0, 0}, {0, 0}},                                // no reading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.acceleration.x << "," << c.acceleration.y << "," << c.acceleration.z);
        input.SetAcceleration(c.acceleration);
        rt.frame();
        ExpectGravity(c.gravity);
    }
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST(RotateTest, TheTiltDoesNotOutliveItsObjectOrItsScene) {
    engine::testing::TestRuntime rt;
    engine::InputSystem::Install().SetAcceleration({1, 0, 0});
    engine::SceneRegistry::Register({"Drink", "Drink", 1, [](engine::Scene&) {
                                         engine::GameObject::Create("Tilt").AddComponent<Rotate>();
                                     }});
    engine::SceneRegistry::Register({"Next", "Next", 2, [](engine::Scene&) {}});
    // Set before the scene loads, because this is the value that has to come back later.
    engine::Physics2D::SetGravity({0, -9.8f});

    engine::SceneManager::LoadScene("Drink");
    rt.frame();
    // The second frame gives the newly loaded object time to apply its tilt.
    rt.frame();
    ExpectGravity({10, 0});
    engine::GameObject* tilt = engine::GameObject::Find("Tilt");
    ASSERT_NE(tilt, nullptr);
    tilt->SetActive(false);
    // Checked without running a frame: switching off restores gravity at once, while switching on
    // again takes a frame to show.
    ExpectGravity({0, -9.8f});
    tilt->SetActive(true);
    rt.frame();
    ExpectGravity({10, 0});

    engine::SceneManager::LoadScene("Next");
    rt.frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Next");
    ExpectGravity({0, -9.8f});
}

}  // namespace
}  // namespace gameplay

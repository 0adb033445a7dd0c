/*
 * Checks small scene components by running frames of chosen length and reading the result. They
 * cover rotation on the game clock, hiding development objects at the start, and a sky that turns
 * without changing the shared material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/AutoRotation.h"
#include "core/EnableOnDevelopment.h"
#include "core/SceneSky.h"
#include "core/SkyboxAutoRotation.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/testing/TestRuntime.h"

namespace core {
namespace {

TEST(SceneComponentsTest, AutoRotationTurnsOnTheGameClockFromTheStartingAngles) {
    engine::testing::TestRuntime runtime;
    auto& object = runtime.Create("spinner");
    object.transform().SetLocalEulerAngles({0, 0, 10});
    auto spin = object.AddComponent<AutoRotation>();
    spin->speed = {0, 0, 0.5f};  // 50 degrees per second
    runtime.frame(0.1);          // starts it and turns it
    runtime.frame(0.1);
    // At 50 degrees per second each 0.1 s frame adds 5, so two frames take the starting 10 to 20.
    EXPECT_NEAR(spin->angle.z, 10 + 5 + 5, 1e-3f);
    // A rotation set by other code is overwritten on the next frame.
    object.transform().SetLocalEulerAngles({0, 0, 90});
    // Half speed makes the 0.2 s frame count as 0.1 s, adding 5 to the component's own 20 and not
    // to the 90 set from outside.
    engine::Time::SetTimeScale(0.5f);
    runtime.frame(0.2);
    EXPECT_NEAR(object.transform().localEulerAngles().z, 20 + 5, 1e-3f);
    engine::Time::SetTimeScale(1);
}

TEST(SceneComponentsTest, DevelopmentObjectsAreHiddenWhenTheGameStarts) {
    engine::testing::TestRuntime runtime;
    auto& debugPanel = runtime.Create("debug panel");
    auto& keeper = runtime.Create("hider");
    auto hider = keeper.AddComponent<EnableOnDevelopment>();
    // The null entry checks that an empty slot in the list is tolerated.
    hider->_objects = {debugPanel, nullptr};
    runtime.frame();
    EXPECT_FALSE(debugPanel.activeSelf());
}

TEST(SceneComponentsTest, SkyRotatesACopySoTheSharedMaterialStaysUntouched) {
    engine::testing::TestRuntime runtime;
    auto shared = std::make_shared<engine::Material>("sky");
    SceneSky::SetMaterial(shared);
    auto& object = runtime.Create("sky");
    auto sky = object.AddComponent<SkyboxAutoRotation>();
    runtime.frame(0.5);
    runtime.frame(0.5);
    ASSERT_NE(sky->skybox(), nullptr);
    EXPECT_NE(sky->skybox(), shared);
    EXPECT_EQ(SceneSky::Material(), sky->skybox());
    EXPECT_FALSE(shared->HasProperty("_Rotation"));
    // The angle follows from the time since the level loaded: 1 second gives 0.25.
    EXPECT_NEAR(sky->skybox()->GetFloat("_Rotation"), engine::Time::timeSinceLevelLoad() * 0.25f,
                1e-4f);
    // Without this, the comparison above would also pass if both sides were zero.
    EXPECT_GT(sky->skybox()->GetFloat("_Rotation"), 0);
}

}  // namespace
}  // namespace core

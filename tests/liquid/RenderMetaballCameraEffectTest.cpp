/*
 * Runs the metaball camera effect and the orthographic bounds calculation without a GPU, using a
 * null device that records the last draw. The fixture installs that device and builds a background
 * and a particle camera. AddEffect then puts the effect on the particle camera, with the
 * background camera as its other input. Each effect test runs frames and reads the result from the
 * device's last draw and from the fields of the effect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Screen.h"
#include "engine/render/NullDevice.h"
#include "engine/testing/TestRuntime.h"
#include "liquid/HydrellCameraManager.h"
#include "liquid/MetaballCameraEffect.h"

namespace liquid_render_test {
namespace {

using namespace engine;
using liquid::CameraBounds;
using liquid::HydrellCameraManager;
using liquid::MetaballCameraEffect;

class RenderMetaballCameraEffectTest : public ::testing::Test {
protected:
    RenderMetaballCameraEffectTest() : device_({320, 480}) {
        RenderSystem::Install(device_, std::string(MIXSIP_SOURCE_DIR) + "/content/shaders");
        Screen::SetSize(320, 480);
        background_ = rt_.Create("bg").AddComponent<Camera>().Get();
        particles_ = rt_.Create("particles").AddComponent<Camera>().Get();
    }

    // The effect joins the particle camera's own game object, which keeps ownership, so the
    // returned reference is good only while that object lives.
    MetaballCameraEffect& AddEffect(const std::string& shader) {
        auto& effect = *particles_->gameObject().AddComponent<MetaballCameraEffect>();
        effect.cutOutMaterial = std::make_shared<Material>(shader);
        effect.bgCamera = background_;
        // As a scene would have it: the fields set before the effect is enabled.
        effect.SetEnabled(false);
        effect.SetEnabled(true);
        return effect;
    }

    // Members are built in this order, so the runtime exists before the device and before the
    // constructor body creates game objects in it.
    engine::testing::TestRuntime rt_;
    NullDevice device_;
    Camera* background_ = nullptr;
    Camera* particles_ = nullptr;
};

TEST_F(RenderMetaballCameraEffectTest, BackgroundCameraDrawsIntoAScreenSizedTexture) {
    MetaballCameraEffect& effect = AddEffect("fluid");
    // No frame has run yet, so the texture has to come from enabling the effect in AddEffect.
    ASSERT_NE(effect.bgTargetTexture, nullptr);
    EXPECT_EQ(background_->targetTexture, effect.bgTargetTexture);
    EXPECT_EQ(effect.bgTargetTexture->Width(), 320);
    EXPECT_EQ(effect.bgTargetTexture->Height(), 480);
    EXPECT_EQ(effect.bgTargetTexture->depth(), 16);

    rt_.frame();
    EXPECT_TRUE(effect.enabled());
    // The background, then the particles through the cut-out, last onto the screen.
    ASSERT_TRUE(device_.LastDraw().has_value());
    EXPECT_EQ(device_.LastDraw()->shader, "fluid");
    EXPECT_EQ(device_.LastDraw()->target, nullptr);
    // The working buffer is held only while a frame is rendered, and the field is null again
    // afterwards.
    EXPECT_EQ(effect.buffer, nullptr);
}

TEST_F(RenderMetaballCameraEffectTest, EffectWhoseShaderCannotBeBuiltTurnsItselfOff) {
    LogCapture log;
    MetaballCameraEffect& effect = AddEffect("no_such_fluid");
    rt_.frame();
    // The failure shows as a disabled component and a log entry naming the shader, not as an
    // exception.
    EXPECT_FALSE(effect.enabled());
    EXPECT_TRUE(log.Contains("no_such_fluid"));
    rt_.frame();
    // Without it the camera draws as any other: nothing goes through the cut-out.
    EXPECT_NE(device_.LastDraw().has_value() ? device_.LastDraw()->shader : "", "no_such_fluid");
}

TEST(RenderHydrellCameraManagerTest, OrthographicBoundsSpanTheViewInTheScreensAspect) {
    engine::testing::TestRuntime rt;
    Screen::SetSize(400, 800);
    GameObject& o = rt.Create("cam");
    o.transform().SetPosition({3, -1, -10});
    auto& camera = *o.AddComponent<Camera>();
    camera.orthographicSize = 6;
    CameraBounds bounds = HydrellCameraManager::OrthographicBounds(camera);
    EXPECT_EQ(bounds.center, (Vector3{3, -1, -10}));
    // The orthographic size is half the view height, so 6 gives a height of 12. The 400 by 800
    // screen has an aspect of 0.5, which makes the width 6.
    EXPECT_FLOAT_EQ(bounds.size.x, 0.5f * 12);
    EXPECT_FLOAT_EQ(bounds.size.y, 12);
    EXPECT_FLOAT_EQ(bounds.size.z, 0);
    // A new manager starts with its own Size of 5 and does not take over the camera's 6.
    EXPECT_FLOAT_EQ(o.AddComponent<HydrellCameraManager>()->Size, 5);
}

}  // namespace
}  // namespace liquid_render_test

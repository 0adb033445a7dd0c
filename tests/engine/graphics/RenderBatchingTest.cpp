/*
 * Checks how the render system groups sprites and trails into draw calls, using a device that
 * records draws instead of making them. The fixture installs the render system on that device and
 * adds one camera; AddDots then fills the view. Running a frame does the drawing, after which the
 * tests read the renderer's statistics and the device's last draw.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/render/NullDevice.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

// Draw-call counting needs no GPU: the null device records what it was asked to draw.
class RenderBatchingTest : public ::testing::Test {
protected:
    // The members are built in the order they are declared: the runtime first, then the device,
    // which must exist before Install receives it.
    RenderBatchingTest()
        : device_({400, 300}),
          renderer_(
              RenderSystem::Install(device_, std::string(MIXSIP_SOURCE_DIR) + "/content/shaders")) {
        GameObject& cam = rt_.Create("cam");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>()->orthographicSize = 10;
    }

    void AddDots(int count, bool withTrail) {
        // All dots share this one sprite. 64 pixels at 64 pixels per unit make it one unit wide.
        auto sprite = std::make_shared<Sprite>();
        sprite->width = 64;
        sprite->height = 64;
        sprite->pixelsPerUnit = 64;
        for (int i = 0; i < count; ++i) {
            GameObject& o = rt_.Create("dot");
            // Lays the dots out in rows of 20. Dot 45 is in column 5 of row 2, at x = -5 and y =
            // 0.2. The last of 2000 is at y = 9.9, still within the camera's half height of 10.
            o.transform().SetPosition(
                {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) * 0.1f, 0});
            o.AddComponent<SpriteRenderer>()->sprite = sprite;
            if (withTrail) o.AddComponent<TrailRenderer>()->time = 0.1f;
        }
    }

    testing::TestRuntime rt_;
    NullDevice device_;
    RenderSystem& renderer_;
};

TEST_F(RenderBatchingTest, ACrowdOfParticleSpritesAndTrailsTakesAHandfulOfDrawCalls) {
    AddDots(2000, true);
    rt_.frame();
    // Moving, so every dot leaves a trail.
    for (auto* trail : FindObjectsOfType<TrailRenderer>())
        trail->transform().Translate({0.3f, 0, 0});
    rt_.frame();
    // 2000 sprites and 2000 trails.
    EXPECT_EQ(renderer_.stats().objects, 4000);
    EXPECT_LE(renderer_.stats().drawCalls, 4);
    EXPECT_EQ(device_.Counts().skippedDraws, 0);
}

TEST_F(RenderBatchingTest, SpriteWithoutTextureIsDrawnWithTheParticleDot) {
    // Without a trail, the last draw recorded is that of the sprite.
    AddDots(1, false);
    rt_.frame();
    ASSERT_TRUE(device_.LastDraw().has_value());
    auto texture = device_.LastDraw()->material.GetTexture("u_Texture");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(device_.LastDraw()->vertices, 4u);
}

TEST_F(RenderBatchingTest, ScreenSizeFollowsTheDevice) {
    device_.SetDrawableSize({320, 480});
    // The new size is picked up while a frame runs, so one is needed before the cameras are asked.
    rt_.frame();
    EXPECT_EQ(Camera::allCameras().front()->pixelWidth(), 320);
    EXPECT_EQ(Camera::allCameras().front()->pixelHeight(), 480);
}

}  // namespace
}  // namespace engine

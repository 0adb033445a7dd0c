/*
 * Gives the render tests a fixture that runs a scene on an offscreen GLES context and reads its
 * pixels back. SetUp builds context, device, runtime and renderer in that order, as the later ones
 * use the earlier, and TearDown releases them in reverse. Tests create objects through the
 * helpers, run frames with rt(), then compare a Screenshot at positions from ReadBackPixel.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/testing/TestRuntime.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::rendertest {

/// A runtime drawing through a headless GLES device of kWidth x kHeight pixels.
class SceneGpuTest : public ::testing::Test {
protected:
    // With an orthographic size of 3 the view is 8 x 6 units, so one unit covers 10 pixels.
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 60;

    void SetUp() override {
        headless_ = std::make_unique<EglHeadless>(kWidth, kHeight, true);
        if (!headless_->IsAvailable()) {
            // Leaves SetUp at once and the test body is not run. The device and runtime stay null,
            // which the reset calls in TearDown accept.
            GTEST_SKIP() << "no headless OpenGL ES 3 context: " << headless_->FailureReason();
        }
        // Looks the screen up through headless_ whenever it is called, so the context must outlive
        // the device.
        device_ = std::make_unique<GlesDevice>([this] { return headless_->Screen(); });
        runtime_ = std::make_unique<testing::TestRuntime>();
        renderer_ = &RenderSystem::Install(*device_, ShaderRoot());
    }

    // Override to load shaders from another folder. SetUp calls it once, before the test body.
    virtual std::filesystem::path ShaderRoot() {
        return std::string(MIXSIP_SOURCE_DIR) + "/content/shaders";
    }

    void TearDown() override {
        runtime_.reset();
        device_.reset();
        headless_.reset();
    }

    testing::TestRuntime& rt() { return *runtime_; }
    RenderSystem& renderer() { return *renderer_; }
    GlesDevice& device() { return *device_; }
    // Binds the screen, here the null target, before reading, because a camera or effect may have
    // left another target bound. Call it after the frame has run.
    PixelBuffer Screenshot() {
        device_->SetRenderTarget(nullptr);
        return device_->ReadPixels();
    }

    /// An orthographic camera at z = -10 showing 2 * size world units vertically.
    Camera& MakeCamera(const std::string& name, float size, Color background) {
        GameObject& o = rt().Create(name);
        o.transform().SetPosition({0, 0, -10});
        auto& camera = *o.AddComponent<Camera>();
        camera.orthographicSize = size;
        camera.backgroundColor = background;
        return camera;
    }

    /// A white square sprite of `worldSize` units tinted `color`.
    SpriteRenderer& MakeSquare(const std::string& name, Vector3 at, float worldSize, Color color) {
        GameObject& o = rt().Create(name);
        o.transform().SetPosition(at);
        auto sprite = std::make_shared<Sprite>();
        // Plain white from end to end, so the colour on screen comes from the tint alone.
        sprite->texture = ImageTexture::Make(MakeGradient(4, 4, Color::white(), Color::white()));
        sprite->width = 4;
        sprite->height = 4;
        // The 4-pixel picture divided by this gives worldSize units: for worldSize 2, 4 / 2 = 2
        // pixels per unit. worldSize must not be zero.
        sprite->pixelsPerUnit = 4 / worldSize;
        auto& renderer = *o.AddComponent<SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.color = color;
        return renderer;
    }

    /// Screen pixel (y down, as read back) of a screen point (y up).
    static std::pair<int, int> ReadBackPixel(Vector3 screen) {
        // Row 0 is at the top of the read-back image: a screen y of 40 becomes row 60 - 1 - 40 =
        // 19. The fraction is cut off before flipping.
        return {static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y)};
    }

    std::unique_ptr<EglHeadless> headless_;
    std::unique_ptr<GlesDevice> device_;
    std::unique_ptr<testing::TestRuntime> runtime_;
    // Not owned here; stays null when SetUp skips the test.
    RenderSystem* renderer_ = nullptr;
};

}  // namespace engine::rendertest

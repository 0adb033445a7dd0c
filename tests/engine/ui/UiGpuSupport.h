/*
 * Provides the fixture for tests that draw the interface and look at the resulting pixels. Start
 * builds a headless context, a device on it and a runtime that renders through the device; a test
 * then makes canvases, calls Draw and checks points with At. The three layers depend on each other
 * in that order and are torn down in reverse.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::uitest {

/// The interface drawn through a headless GLES device over a camera that clears to
/// `background`.
class UiGpuTest : public ::testing::Test {
protected:
    // Meant to be called from SetUp: the skip only returns from this function, and it is a skip
    // during SetUp that keeps the test body from running. After a skip, device_ and runtime_ are
    // null, so rt, MakeCanvas and Draw must not be used.
    void Start(int width, int height, Color background) {
        headless_ = std::make_unique<EglHeadless>(width, height, true);
        if (!headless_->IsAvailable()) {
            GTEST_SKIP() << "no headless OpenGL ES 3 context: " << headless_->FailureReason();
        }
        // The device asks for the screen through this callback, so headless_ must outlive it.
        device_ = std::make_unique<GlesDevice>([this] { return headless_->Screen(); });
        runtime_ = std::make_unique<testing::TestRuntime>();
        Screen::SetSize(width, height);
        InputSystem::Install();
        RenderSystem::Install(*device_, std::string(MIXSIP_SOURCE_DIR) + "/content/shaders");
        UiSystem::Install();
        GameObject& cam = runtime_->Create("camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>()->backgroundColor = background;
    }
    void TearDown() override {
        // The render system was given the device by reference, so the runtime goes first. After a
        // skipped Start some pointers are null, and resetting those does nothing.
        runtime_.reset();
        device_.reset();
        headless_.reset();
    }

    testing::TestRuntime& rt() { return *runtime_; }
    Canvas& MakeCanvas() {
        GameObject& o = runtime_->Create("canvas");
        return *o.AddComponent<Canvas>();
    }
    /// One frame drawn, read back with rows from the top.
    PixelBuffer Draw() {
        runtime_->frame();
        // Selects the screen again, so the read doesn't depend on which target the frame left
        // bound.
        device_->SetRenderTarget(nullptr);
        return device_->ReadPixels();
    }
    /// A pixel in the interface's coordinates (origin at the bottom-left).
    static ::testing::AssertionResult At(const PixelBuffer& image, int x, int y,
                                         rendertest::Rgba expected, int tolerance = 6) {
        // Rows count from the top, so y is flipped: in an image 120 high, y = 21 is row 98.
        return rendertest::PixelNear(image, x, image.height - 1 - y, expected, tolerance);
    }

    std::unique_ptr<EglHeadless> headless_;
    std::unique_ptr<GlesDevice> device_;
    std::unique_ptr<testing::TestRuntime> runtime_;
};

}  // namespace engine::uitest

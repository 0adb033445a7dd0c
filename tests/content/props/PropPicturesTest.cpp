/*
 * Renders a prop panel with a world-space text over it through the real GLES device into a
 * headless screen, reads the picture back and counts pixels near each colour. The counts show that
 * both parts are drawn and that the text keeps to a plausible size. Where no headless context is
 * available the test skips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/props/PropParts.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace content::props {
namespace {

using engine::Color;

/// Counts pixels close to `c`.
int Pixels(const engine::PixelBuffer& shot, Color c) {
    // Alpha is ignored and each channel may be off by just under 40 of 255, so blended glyph edges
    // mostly fall out of the count.
    int n = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const auto p = shot.Pixel(x, y);
            const float want[3] = {c.r, c.g, c.b};
            bool close = true;
            for (int i = 0; i < 3; ++i) close = close && std::abs(p[i] - want[i] * 255) < 40;
            n += close ? 1 : 0;
        }
    }
    return n;
}

TEST(PropPicturesTest, AWorldReadoutIsDrawnOverItsPanel) {
    constexpr int kSize = 200;
    engine::testing::TestRuntime rt;
    engine::EglHeadless headless(kSize, kSize, true);
    if (!headless.IsAvailable()) GTEST_SKIP() << headless.FailureReason();
    // The lambda holds `headless` by reference; declared after it, the device is also destroyed
    // before it.
    engine::GlesDevice device([&headless] { return headless.Screen(); });
    engine::Screen::SetSize(kSize, kSize);
    engine::Application::SetContentRoot(std::string(MIXSIP_SOURCE_DIR) + "/content");
    engine::RenderSystem::Install(device, std::string(MIXSIP_SOURCE_DIR) + "/content/shaders");
    engine::UiSystem::Install();
    engine::GameObject& cam = rt.Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0, 0, -10});
    auto camera = cam.AddComponent<engine::Camera>();
    camera->orthographicSize = 2;
    camera->backgroundColor = Color::black();
    engine::GameObject& meter = rt.Create("Meter");
    const Color panel{0.1f, 0.1f, 0.5f, 1};
    Part(meter, "Panel", {0, 0}, {3, 2}, PartPicture::Panel, panel, 1);
    auto text = WorldText(meter, "Reading", {0, 0}, {3, 1.6f}, "88", {1, 1, 0, 1});
    rt.frame();
    rt.frame();
    device.SetRenderTarget(nullptr);
    engine::PixelBuffer shot = device.ReadPixels();
    EXPECT_GT(Pixels(shot, panel), 1000);
    // Yellow and the panel's dark blue differ by far more than the tolerance in red and green, so
    // no pixel enters both counts.
    const int digits = Pixels(shot, {1, 1, 0, 1});
    EXPECT_GT(digits, 100) << "the digits show";
    EXPECT_LT(digits, 1500) << "within the panel, at their size";
}

}  // namespace
}  // namespace content::props

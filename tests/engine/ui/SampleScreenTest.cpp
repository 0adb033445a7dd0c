#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/graphics/RenderSystem.h"
#include "engine/render/ImageIO.h"
#include "engine/render/NullDevice.h"
#include "tests/engine/ui/SampleScreen.h"
#include "tests/engine/ui/UiGpuSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

using rendertest::Rgba;

class SampleScreenTest : public UiGpuTest {};

// Set MIXSIP_UI_SCREENSHOT to a file name to keep the picture.
TEST_F(SampleScreenTest, AMenuPanelDrawsOnAPortraitPhoneScreen) {
    Start(540, 960, Color::black());
    BuildSampleScreen(30);
    PixelBuffer shot = Draw();
    if (const char* path = std::getenv("MIXSIP_UI_SCREENSHOT")) WritePng(path, shot);
    // The backdrop shows round the panel, the panel is near white, the list clips its rows.
    EXPECT_TRUE(At(shot, 10, 480, {255, 217, 168, 255}));
    EXPECT_TRUE(At(shot, 270, 480, {255, 253, 248, 255}, 10));
    EXPECT_TRUE(At(shot, 270, 850, {255, 253, 248, 255}, 10));  // between title and subtitle
    EXPECT_EQ(UiSystem::Current()->stats().canvases, 1);

    // A landscape window keeps the panel whole and on screen.
    headless_->Resize(960, 540);
    shot = Draw();
    EXPECT_TRUE(At(shot, 352, 270, {255, 253, 248, 255}, 12));
    EXPECT_TRUE(At(shot, 330, 270, {255, 217, 168, 255}));
    EXPECT_TRUE(At(shot, 630, 270, {255, 217, 168, 255}));
}

TEST(SampleScreenBatchingTest, AScrollingListOfTextIconsAndPanelsTakesAFewDrawCalls) {
    testing::TestRuntime rt;
    NullDevice device({540, 960});
    RenderSystem::Install(device, std::string(MIXSIP_SOURCE_DIR) + "/content/shaders");
    UiSystem& ui = UiSystem::Install();
    SampleScreen s = BuildSampleScreen(30);
    rt.frame();
    // Panels, text and emoji share the atlas: a run before the list, the clipped list, and
    // nothing after it.
    EXPECT_LE(ui.stats().drawCalls, 3);
    EXPECT_GT(ui.stats().graphics, 40);
    int64_t before = ui.stats().graphics;
    s.list->SetVerticalNormalizedPosition(0.5f);
    rt.frame();
    // Rows outside the viewport are not drawn at all.
    EXPECT_LT(ui.stats().graphics, 30 * 4);
    EXPECT_NEAR(static_cast<double>(ui.stats().graphics), static_cast<double>(before), 12);
    EXPECT_EQ(device.Counts().skippedDraws, 0);
}

}  // namespace
}  // namespace engine::uitest

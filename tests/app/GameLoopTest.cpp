#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameLoop.h"
#include "app/Options.h"
#include "content/scenes/LiquidLab.h"
#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"
#include "engine/testing/ScratchFolder.h"

namespace {

TEST(OptionsTest, ParsesTheCommandLineAndReportsBadInput) {
    auto o = app::Options::Parse(
        {"--headless", "--scene", "LiquidLab", "--frames", "12", "--screenshot", "a.png"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "LiquidLab");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(app::Options::Parse({"--demo", "liquid"}).demoName, "liquid");
    for (auto bad : std::vector<std::vector<std::string>>{
             {"--frames", "-3"}, {"--frames", "x"}, {"--frames"}, {"--bogus"}}) {
        EXPECT_FALSE(app::Options::Parse(bad).errors.empty()) << bad[0];
    }
}

TEST(GameLoopTest, HeadlessRunOfTheSandboxSavesAScreenshot) {
    content::RegisterLiquidLab();
    engine::testing::ScratchFolder folder("mixsip-app");
    app::Options o;
    o.headless = true;
    o.scene = "LiquidLab";
    o.frames = 30;
    o.screenshot = (folder / "shot.png").string();
    ASSERT_EQ(app::RunGame(o), 0);
    auto image = engine::ReadPng(o.screenshot);
    ASSERT_TRUE(image.has_value());
    EXPECT_GT(image->width, 0);
    EXPECT_GT(image->height, image->width) << "portrait, like the phones the game is made for";
}

TEST(GameLoopTest, UnknownSceneFailsWithALogLine) {
    engine::LogCapture log;
    app::Options o;
    o.headless = true;
    o.scene = "NoSuchScene";
    o.frames = 1;
    EXPECT_EQ(app::RunGame(o), 1);
    EXPECT_TRUE(log.Contains("NoSuchScene"));
}

}  // namespace

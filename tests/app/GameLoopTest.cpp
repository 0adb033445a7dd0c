/*
 * Drives the game loop headless in this process and judges it by return code, saved picture and
 * log. A test builds a Game, which sets up the runners, the content folder and the scene, then
 * fills in Options by hand and passes them to RunGame with the runtime and the screen.
 */
#include "app/GameLoop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Options.h"
#include "app/Subsystems.h"
#include "content/scenes/LiquidLab.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/ImageIO.h"
#include "engine/testing/ScratchFolder.h"

namespace {

// The screen first, so the runtime's objects go while its context lives, as in the program.
struct Game {
    Game() {
        app::InstallEngineRunners(runtime);
        engine::Application::SetContentRoot(MIXSIP_SOURCE_DIR "/content");
        content::RegisterLiquidLab();
    }
    // Members are destroyed in reverse order, so runtime, declared second, goes before screen.
    app::GameScreen screen;
    engine::Runtime runtime;
};

TEST(GameLoopTest, HeadlessRunOfTheSandboxSavesAScreenshot) {
    Game game;
    engine::testing::ScratchFolder folder("mixsip-app");
    app::Options o;
    o.headless = true;
    o.scene = "LiquidLab";
    o.frames = 30;
    // The test does not create this subfolder, so the run has to make it before it can write the
    // picture.
    o.screenshot = (folder / "not-made-yet" / "shot.png").string();
    ASSERT_EQ(app::RunGame(game.runtime, game.screen, o), 0);
    auto image = engine::ReadPng(o.screenshot);
    ASSERT_TRUE(image.has_value());
    EXPECT_GT(image->width, 0);
    EXPECT_GT(image->height, image->width) << "portrait, like the phones the game is made for";
    EXPECT_FALSE(game.runtime.IsRunning()) << "the run ends with the quit notification";
}

TEST(GameLoopTest, UnknownSceneFailsWithALogLine) {
    Game game;
    engine::LogCapture log;
    app::Options o;
    o.headless = true;
    o.scene = "NoSuchScene";
    o.frames = 1;
    EXPECT_EQ(app::RunGame(game.runtime, game.screen, o), 1);
    EXPECT_TRUE(log.Contains("NoSuchScene"));
}

}  // namespace

/*
 * Runs the whole program in this process through RunProgram and judges it by exit code, output,
 * log and the files it leaves. The fixture points the data and content variables at known folders,
 * and Run empties both streams first, so a check sees the latest run alone. Exit code 0 stands for
 * a finished run, 2 for a command line refused before the run, and 1 for a failure met later, such
 * as missing content or no display.
 */
#include "app/Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"
#include "engine/testing/ScratchFolder.h"
#include "tests/app/ScopedEnvironment.h"

namespace {

// Counts newline characters, so a one-line message gives 1 only if it ends with a newline.
long Lines(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

/// The program as a user starts it, with its data in a scratch folder and the repository's
/// content.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() {
        env.Set("MIXSIP_DATA_DIR", data.Path().string());
        env.Set("MIXSIP_CONTENT_DIR", MIXSIP_SOURCE_DIR "/content");
    }

    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return app::RunProgram(args, out, err);
    }

    // Declared before env and therefore destroyed after it: the variables get their old values
    // back while this folder still exists.
    engine::testing::ScratchFolder data{"mixsip-program"};
    app::testing::ScopedEnvironment env;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ProgramTest, AHeadlessRunOfTheGameEndsWithTheSdksDataFileSaved) {
    ASSERT_EQ(Run({"--headless", "--scene", "LiquidLab", "--frames", "60"}), 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "data/Sdk/Data.txt"))
        << "the quit notification at the end of the run makes the SDK save";
    // A run that really starts leaves this file behind, which is why the tests of refused commands
    // check that it is absent.
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "settings.db"));
}

TEST_F(ProgramTest, ProfileIsPrintedForTheFramesThatRan) {
    engine::testing::ScratchFolder shots("mixsip-shots");
    auto shot = (shots / "x.png").string();
    ASSERT_EQ(Run({"--headless", "--scene", "LiquidLab", "--frames", "12", "--screenshot", shot,
                   "--profile"}),
              0)
        << err.str();
    // The number in the heading has to agree with --frames 12 from the command line.
    EXPECT_NE(out.str().find("frame profile over 12 frames"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("physics"), std::string::npos);
    EXPECT_TRUE(engine::ReadPng(shot).has_value());
}

TEST_F(ProgramTest, WithoutASceneTheGameStartsInStartAndReachesTheHomeScreen) {
    engine::LogCapture log;
    // 4 s at 60 frames a second: the loading screen and its minimum time are over.
    ASSERT_EQ(Run({"--headless", "--frames", "240"}), 0) << err.str();
    EXPECT_FALSE(log.Contains("no scene")) << "nothing was missing on the way home";
}

TEST_F(ProgramTest, OpenMenuPressesTheModeButtonAndTheShotShowsTheMenuInTheAskedSize) {
    engine::testing::ScratchFolder shots("mixsip-shots");
    auto home = (shots / "home.png").string();
    auto menu = (shots / "menu.png").string();
    // The two runs differ only in --open-menu and the output path, so a difference between the
    // pictures comes from the menu.
    ASSERT_EQ(Run({"--headless", "--scene", "Home", "--frames", "30", "--size", "360x640",
                   "--screenshot", home}),
              0)
        << err.str();
    // Capturing starts after the first run, so the log searched below belongs to the second run
    // alone.
    engine::LogCapture log;
    ASSERT_EQ(Run({"--headless", "--scene", "Home", "--frames", "30", "--size", "360x640",
                   "--open-menu", "normal", "--screenshot", menu}),
              0)
        << err.str();
    EXPECT_TRUE(log.Contains("pressed the normal mode button"));
    auto a = engine::ReadPng(home);
    auto b = engine::ReadPng(menu);
    // Both pictures must have been read before they are dereferenced, so a failure here ends the
    // test.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width, 360);
    EXPECT_EQ(a->height, 640);
    // The menu's shade darkens the home screen's corner.
    auto before = a->Pixel(5, 600);
    auto after = b->Pixel(5, 600);
    // Adds up the three colour values of the pixel and asks for a drop of more than 60, which is
    // over 20 for each on average. A tiny rendering difference therefore does not pass for the
    // shade.
    EXPECT_LT(after[0] + after[1] + after[2] + 60, before[0] + before[1] + before[2]);
}

TEST_F(ProgramTest, AnAutoplayedLevelEndsOnceDrunkWithShotsOfTheFillingAndTheEmptyGlass) {
    engine::testing::ScratchFolder shots("mixsip-autoplay");
    engine::LogCapture log;
    const std::filesystem::path folder = shots / "not-made-yet";
    // No --frames is given. The log line checked next shows that the drink was finished before the
    // run ended.
    ASSERT_EQ(Run({"--headless", "--autoplay", "drink", "--autoplay-shots", folder.string()}), 0)
        << err.str();
    EXPECT_TRUE(log.Contains("autoplay: the drink is complete"));
    for (const char* name : {"level-filling.png", "level-empty.png"}) {
        auto shot = engine::ReadPng(folder / name);
        ASSERT_TRUE(shot) << name;
        // No --size was asked for either, so 540 is the width the run uses by default.
        EXPECT_EQ(shot->width, 540);
    }
}

TEST_F(ProgramTest, HelpListsTheScenesTheDemosAndTheDataFolderVariable) {
    ASSERT_EQ(Run({"--help"}), 0);
    for (const char* word : {"LiquidLab", "Start", "Home", "tasks", "liquid", "MIXSIP_DATA_DIR"}) {
        EXPECT_NE(out.str().find(word), std::string::npos) << word;
    }
}

TEST_F(ProgramTest, UnknownNamesAreRefusedWithTheValidOnesBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        std::vector<const char*> says;
    };
    // A wrong name must be answered with the name itself and the valid choices, while a bad number
    // comes with the usage text.
    const Case cases[] = {
        {{"--headless", "--scene", "Lab"}, {"'Lab'", "LiquidLab"}},
        {{"--demo", "pour"}, {"'pour'", "tasks", "liquid"}},
        {{"--headless", "--frames", "0"}, {"--frames", "usage:"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.args.back();
        for (const char* word : c.says) {
            EXPECT_NE(err.str().find(word), std::string::npos) << word << " in " << err.str();
        }
    }
    // Each test gets a new fixture and so an empty data folder; a settings file here could only
    // come from one of the runs above.
    EXPECT_FALSE(std::filesystem::exists(data / "settings.db")) << "nothing ran";
}

TEST_F(ProgramTest, AScreenshotThatCannotBeSavedIsRefusedBeforeTheRun) {
    ASSERT_EQ(Run({"--headless", "--scene", "LiquidLab", "--frames", "5", "--screenshot",
                   (data / "no-such-folder" / "x.png").string()}),
              2);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
    EXPECT_EQ(Lines(err.str()), 1) << err.str();
}

TEST_F(ProgramTest, AMissingContentFolderIsOneErrorLineAndExitCodeOne) {
    // Replaces the value set in the constructor. env has stored both earlier values and puts them
    // back newest first, so the variable ends as it was before the test.
    env.Set("MIXSIP_CONTENT_DIR", (data / "no-content").string());
    ASSERT_EQ(Run({"--headless", "--scene", "LiquidLab", "--frames", "5"}), 1);
    EXPECT_NE(err.str().find("no-content"), std::string::npos) << err.str();
    EXPECT_EQ(Lines(err.str()), 1) << err.str();
}

TEST_F(ProgramTest, WithoutADisplayTheWindowedGameStopsAtOnceAndSaysUseHeadless) {
    env.Set("DISPLAY", std::nullopt);
    env.Set("WAYLAND_DISPLAY", std::nullopt);
    // Clearing the two display variables is not enough: with this one SDL can be told to use a
    // driver that needs no display, such as dummy, and the start would not fail.
    env.Set("SDL_VIDEODRIVER", std::nullopt);
    engine::LogCapture log;
    EXPECT_EQ(Run({"--scene", "LiquidLab"}), 1);
    EXPECT_TRUE(log.Contains("no display: use --headless"));
}

TEST_F(ProgramTest, TheTaskDemoRunsToTheEnd) {
    // With no name after it, --demo runs the task demo.
    ASSERT_EQ(Run({"--demo"}), 0);
    EXPECT_NE(out.str().find("all tasks complete"), std::string::npos) << out.str();
}

}  // namespace

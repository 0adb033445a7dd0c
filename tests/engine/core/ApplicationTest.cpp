#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StartupHooks.h"
#include "engine/testing/TestRuntime.h"

namespace {

using namespace engine;

TEST(ApplicationTest, FactsAndTheDataFolderFromTheEnvironment) {
    EXPECT_EQ(Application::identifier(), "com.mixsip.game");
    EXPECT_FALSE(Application::version().empty());
    EXPECT_EQ(Application::platform(), "Linux");
    auto dir = std::filesystem::temp_directory_path() / "mixsip-app-test";
    std::filesystem::remove_all(dir);
    setenv("MIXSIP_DATA_DIR", dir.c_str(), 1);
    EXPECT_EQ(Application::persistentDataPath(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << "created on first use";
    unsetenv("MIXSIP_DATA_DIR");
    std::filesystem::remove_all(dir);

    setenv("LANG", "fr_FR.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Application::systemLanguage(), "French");
    setenv("LANG", "xx_YY", 1);
    EXPECT_EQ(Application::systemLanguage(), "English");
}

TEST(ApplicationTest, RunningStateFollowsTheRuntime) {
    EXPECT_FALSE(Application::isPlaying());
    engine::testing::TestRuntime rt;
    EXPECT_TRUE(Application::isPlaying());
    bool quitHeard = false;
    auto sub = Application::quitting().Connect([&] { quitHeard = true; });
    Application::Quit();
    EXPECT_TRUE(quitHeard);
    EXPECT_FALSE(Application::isPlaying());
}

TEST(LogTest, CaptureSeesLinesAndSwitchingOffSilencesEverything) {
    LogCapture log;
    Log::Warning("first");
    Log::SetEnabled(false);
    Log::Error("hidden");
    Log::SetEnabled(true);
    Log::Info("second");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_FALSE(log.Contains("hidden"));
}

TEST(StartupHooksTest, PhasesRunTheirHooksInOrderAndSurviveAFailingOne) {
    StartupHooks::Clear();
    std::vector<std::string> order;
    StartupHooks::Register(StartupPhase::AfterSceneLoad, "late", [&] { order.push_back("late"); });
    StartupHooks::Register(StartupPhase::BeforeSplashScreen, "bad",
                           [] { throw std::runtime_error("x"); });
    StartupHooks::Register(StartupPhase::BeforeSplashScreen, "first",
                           [&] { order.push_back("first"); });
    LogCapture log;
    StartupHooks::Run(StartupPhase::BeforeSplashScreen);
    StartupHooks::Run(StartupPhase::BeforeSceneLoad);
    StartupHooks::Run(StartupPhase::AfterSceneLoad);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
    EXPECT_TRUE(log.Contains("'bad'"));
    StartupHooks::Clear();
}

}  // namespace

/*
 * Checks the process-wide Application facts, startup hooks and log capture. Most of the state is
 * reached through static calls but belongs to the current runtime: it is set while a TestRuntime
 * lives and must be gone when the next one starts. Environment variables and the log switch lie
 * outside any runtime, so the tests set, clear or restore them by hand.
 */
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
    EXPECT_EQ(Application::platform(), "Linux");
    auto dir = std::filesystem::temp_directory_path() / "mixsip-app-test";
    // Removes what an earlier run may have left, so that the folder found below must have been
    // created by persistentDataPath.
    std::filesystem::remove_all(dir);
    setenv("MIXSIP_DATA_DIR", dir.c_str(), 1);
    EXPECT_EQ(Application::persistentDataPath(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << "created on first use";
    unsetenv("MIXSIP_DATA_DIR");
    std::filesystem::remove_all(dir);

    setenv("LANG", "fr_FR.UTF-8", 1);
    // LC_ALL and LC_MESSAGES take precedence over LANG in a POSIX locale, so either one, if set on
    // the machine, could hide the value under test.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Application::systemLanguage(), "French");
    setenv("LANG", "xx_YY", 1);
    // A language code that is not known falls back to English.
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
    // rt is still alive here: Quit alone ends the playing state, without waiting for the runtime
    // to be destroyed.
    EXPECT_FALSE(Application::isPlaying());
}

TEST(ApplicationTest, ANewRuntimeStartsWithNoneOfThePreviousRunsState) {
    // Cleared so that the environment cannot stand in for the empty content root expected below.
    unsetenv("MIXSIP_CONTENT_DIR");
    // Lives outside the block because the count goes on across both runtimes.
    int hookRuns = 0;
    {
        engine::testing::TestRuntime first;
        Application::SetIdentity({"com.example.first", "First", "First Studio", "2.3.4"});
        Application::SetContentRoot("/opt/first/content");
        Application::SetLanguageForTesting("German");
        Application::OpenURL("https://example.com/first");
        StartupHooks::Register(StartupPhase::BeforeSceneLoad, "count", [&] { ++hookRuns; });
        // Focus is on by default, so it is switched off here to show that the second runtime does
        // not inherit it.
        first.runtime().SendFocus(false);
        EXPECT_FALSE(Application::isFocused());
        EXPECT_EQ(Application::identifier(), "com.example.first");
        EXPECT_EQ(Application::version(), "2.3.4");
        EXPECT_EQ(Application::systemLanguage(), "German");
        StartupHooks::Run(StartupPhase::BeforeSceneLoad);
        EXPECT_EQ(hookRuns, 1);
    }
    engine::testing::TestRuntime second;
    EXPECT_EQ(Application::identifier(), "");
    EXPECT_EQ(Application::productName(), "");
    EXPECT_EQ(Application::companyName(), "");
    EXPECT_EQ(Application::version(), "");
    EXPECT_EQ(Application::contentRoot(), std::filesystem::path());
    EXPECT_EQ(Application::lastOpenedUrl(), "");
    EXPECT_TRUE(Application::isFocused());
    // Runs the same phase again: a hook left over from the first runtime would raise the count to
    // 2.
    StartupHooks::Run(StartupPhase::BeforeSceneLoad);
    EXPECT_EQ(hookRuns, 1) << "the first runtime's hooks went with it";
}

TEST(ApplicationTest, WithoutARuntimeSettersAreRefusedWithALineAndReadsAreEmpty) {
    LogCapture log;
    Application::SetIdentity({"com.example.none", "None", "None", "1"});
    StartupHooks::Register(StartupPhase::AfterSceneLoad, "orphan", [] {});
    StartupHooks::Run(StartupPhase::AfterSceneLoad);
    EXPECT_EQ(Application::identifier(), "");
    // Without a runtime focus still reads as true, the same as in a new one.
    EXPECT_TRUE(Application::isFocused());
    // One line for SetIdentity and one for Register. Running a phase and reading values add none.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("'orphan'"));
}

TEST(LogTest, CaptureSeesLinesAndSwitchingOffSilencesEverything) {
    LogCapture log;
    Log::Warning("first");
    Log::SetEnabled(false);
    Log::Error("hidden");
    // The switch is global, so leaving it off would also silence the tests that follow.
    Log::SetEnabled(true);
    Log::Info("second");
    // The warning and the info line. Log::Error was dropped while the log was off, so its level
    // did not exempt it.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_FALSE(log.Contains("hidden"));
}

TEST(StartupHooksTest, PhasesRunTheirHooksInOrderAndSurviveAFailingOne) {
    engine::testing::TestRuntime rt;
    std::vector<std::string> order;
    // Registered first but for the last phase, so the order expected below shows that the phase
    // decides.
    StartupHooks::Register(StartupPhase::AfterSceneLoad, "late", [&] { order.push_back("late"); });
    // Throws, and is registered ahead of "first" in the same phase, so "first" runs only if the
    // exception is caught around the single hook.
    StartupHooks::Register(StartupPhase::BeforeSplashScreen, "bad",
                           [] { throw std::runtime_error("x"); });
    StartupHooks::Register(StartupPhase::BeforeSplashScreen, "first",
                           [&] { order.push_back("first"); });
    LogCapture log;
    StartupHooks::Run(StartupPhase::BeforeSplashScreen);
    // No hook was registered for this phase; running it is allowed and adds nothing to the order.
    StartupHooks::Run(StartupPhase::BeforeSceneLoad);
    StartupHooks::Run(StartupPhase::AfterSceneLoad);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
    // The failure is not swallowed: the log line names the hook that threw.
    EXPECT_TRUE(log.Contains("'bad'"));
}

}  // namespace

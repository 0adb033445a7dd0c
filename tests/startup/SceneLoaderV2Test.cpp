/*
 * Checks the timing and the order of events of scene loads on a clock stepped by hand. A request
 * raises the start event at once, waits out its delay, loads, and completes when both the load and
 * the minimum duration are over. Stopping or replacing a request means it never reports
 * completion. The fixture records the loader's own events and the per-request callback separately,
 * so tests can compare order in one list and times in the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HLog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRuntime.h"
#include "startup/SceneLoaderV2.h"

namespace {

using namespace startup;
using engine::testing::TestRuntime;

class SceneLoaderV2Test : public ::testing::Test {
protected:
    void SetUp() override {
        // One second of real time to reach 90 %.
        engine::SceneRegistry::Register(
            {"GamePlay", "Scenes/GamePlay", 2, [](engine::Scene&) {}, 1.0});
        loader = rt.Create("Loader").AddComponent<SceneLoaderV2>().Get();
        // Start events and the request's own callback share the events list, which makes their
        // order visible; OnComplete only stores its time.
        loader->OnStart += [this] { events.push_back("start"); };
        loader->OnComplete += [this] { completedAt.push_back(engine::Time::unscaledTime()); };
    }

    // Each request built here reports "completed" through its own callback, which is separate from
    // the loader's OnComplete event.
    SceneLoaderOptions Options(float delay, float duration) {
        SceneLoaderOptions o;
        o.Delay = delay;
        o.Duration = duration;
        o.OnCompleted = [this] { events.push_back("completed"); };
        return o;
    }

    TestRuntime rt;
    SceneLoaderV2* loader = nullptr;
    std::vector<std::string> events;
    std::vector<float> completedAt;
};

TEST_F(SceneLoaderV2Test, ZeroDurationCompletesWhenTheLoadIsSeenDone) {
    loader->LoadScene("GamePlay", Options(0, 0));
    rt.advance(2.0, 0.05);
    ASSERT_EQ(completedAt.size(), 1u);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    // The load needs one second and is noticed on a frame of 0.05, hence 1.05 with about one frame
    // of tolerance.
    EXPECT_NEAR(completedAt[0], 1.05f, 0.051f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "completed"}));
}

TEST_F(SceneLoaderV2Test, MinimumDurationCountsFromTheStartOfTheLoadAfterTheDelay) {
    loader->LoadScene("GamePlay", Options(0.5f, 3.0f));
    rt.advance(5.0, 0.05);
    ASSERT_EQ(completedAt.size(), 1u);
    // 0.5 of delay plus 3.0 of duration. Counting the duration from the request would give about
    // 3.0 and fail. The load itself is done near 1.5, so the duration decides the end.
    EXPECT_NEAR(completedAt[0], 3.5f, 0.11f);
}

TEST_F(SceneLoaderV2Test, RealTimeWaitsIgnoreTheTimeScale) {
    // With the scale at 0, a wait on scaled time would never end.
    engine::Time::SetTimeScale(0);
    loader->LoadScene("GamePlay", Options(0.5f, 0));
    rt.advance(3.0, 0.05);
    EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(SceneLoaderV2Test, StopDuringDelayOrLoadReportsNothingAndAllowsALaterLoad) {
    loader->LoadScene("GamePlay", Options(0.5f, 0));
    // Still inside the 0.5 second delay, so the scene change has not begun and the runtime's first
    // scene stays active.
    rt.advance(0.2, 0.05);
    loader->Stop();
    rt.advance(2.0, 0.05);
    EXPECT_TRUE(completedAt.empty());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Untitled");

    loader->LoadScene("GamePlay", Options(0, 0));
    rt.advance(0.5, 0.05);
    loader->Stop();  // mid-load, held below 90 %
    rt.advance(2.0, 0.05);
    EXPECT_TRUE(completedAt.empty());
    EXPECT_TRUE(loader->IsForceStopped());

    // The stop flag is still set from the line above; a new request has to clear its effect.
    loader->LoadScene("GamePlay", Options(0.5f, 0));
    rt.advance(3.0, 0.05);
    EXPECT_EQ(completedAt.size(), 1u) << "a stopped load never blocks the next one";
}

TEST_F(SceneLoaderV2Test, SecondRequestReplacesTheFirst) {
    loader->LoadScene("GamePlay", Options(0.5f, 0));
    rt.advance(0.1, 0.05);
    loader->LoadScene("GamePlay", Options(0.5f, 1.0f));
    rt.advance(4.0, 0.05);
    ASSERT_EQ(completedAt.size(), 1u);
    // The first request is replaced 0.1 seconds into its delay and has already raised its start
    // event, so start comes before the delay and not after it.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "start", "completed"}));
    EXPECT_EQ(loader->GetOption().Duration, 1.0f);
}

// The inner request replaces the loader's options while the callback stored in them is still
// running. "chained after" uses the captured text once LoadScene has returned, so it checks that
// the captures are still alive.
TEST_F(SceneLoaderV2Test, ACompletionCallbackMayStartTheNextLoad) {
    int completions = 0;
    SceneLoaderOptions chained = Options(0, 0);
    // Captures that die with the callback's storage: the call must not free what it runs in.
    auto text = std::make_shared<std::string>("chained");
    chained.OnCompleted = [this, text, &completions] {
        ++completions;
        events.push_back(*text + " " + std::to_string(completions));
        if (completions == 1) loader->LoadScene("GamePlay", Options(0, 0.5f));
        events.push_back(*text + " after");
    };
    loader->LoadScene("GamePlay", chained);
    rt.advance(6.0, 0.05);
    // The second "start" stands between the two chained lines because LoadScene raises it before
    // returning to the callback.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "chained 1", "start", "chained after",
                                                "completed"}));
    EXPECT_EQ(completedAt.size(), 2u) << "the chained load completed too";
}

TEST_F(SceneLoaderV2Test, LogsTheLoadDurationToTheStudioLog) {
    std::vector<std::string> lines;
    auto previous = core::HLog::SetObserver(
        [&](std::string_view, const std::string& m) { lines.push_back(m); });
    loader->LoadScene("GamePlay", Options(0, 0));
    rt.advance(2.0, 0.05);
    // The observer refers to the local lines vector, so it must be taken out before the test
    // returns.
    core::HLog::SetObserver(previous);
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can only match at the beginning, so this tests for the prefix.
    EXPECT_EQ(lines.back().rfind("Loading scene duration: ", 0), 0u) << lines.back();
}

}  // namespace

namespace {

// The scene name has to be checked before the running load is touched. The refused request comes
// at 0.5 seconds of a load that lasts at least 2, and that load still completes once.
TEST_F(SceneLoaderV2Test, AnUnknownSceneIsRefusedWithoutStartingOrStoppingAnything) {
    loader->LoadScene("GamePlay", Options(0, 2.0f));
    rt.advance(0.5, 0.05);
    engine::LogCapture log;
    loader->LoadScene("GamePlay2", Options(0, 0));
    EXPECT_TRUE(log.Contains("Scene loader: no scene 'GamePlay2' to load"));
    EXPECT_EQ(events, (std::vector<std::string>{"start"})) << "no start for the refused request";
    rt.advance(3.0, 0.05);
    EXPECT_EQ(completedAt.size(), 1u) << "the running load was left alone";
}

}  // namespace

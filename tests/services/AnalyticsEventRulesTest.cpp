// ctest-label: threads
#include <gtest/gtest.h>

#include <string>

#include "services/AnalyticsEventRules.h"
#include "services/GameEventTracker.h"
#include "tests/services/AnalyticsFixture.h"

namespace {

using services::AnalyticsEventRules;
using Params = std::vector<platform::EventParameter>;

// Tests the limits on analytics events from two sides. A table feeds hand-made names and
// parameters to AnalyticsEventRules::Problems and compares the first problem it reports. The
// fixture tests then send the game's own events through the controller, the tracker and the sink,
// and pass what the simulated service recorded through that same function. A final test sends an
// over-long name and looks for the error line the sink's path logs.
TEST(AnalyticsEventRulesTest, EventsThePlatformWouldLoseOrCutAreNamed) {
    struct Case {
        std::string name;
        Params parameters;
        const char* problem;  // null: fine
    };
    // Forty characters is the longest name that passes; appending "b" makes 41 and tips it over.
    const std::string long40(40, 'a');
    Params tooMany;
    // Builds p0 to p25, so the reported problem must quote the count of 26.
    for (int i = 0; i < 26; ++i) tooMany.push_back({"p" + std::to_string(i), int64_t{i}});
    const Case cases[] = {
        {"level_start_07", {{"level", int64_t{7}}}, nullptr},
        {long40, {}, nullptr},
        {long40 + "b", {}, "longer than 40"},
        {"7up", {}, "does not start with a letter"},
        {"_private", {}, "does not start with a letter"},
        {"rate-good", {}, "characters other than"},
        {"play mode", {}, "characters other than"},
        {"firebase_open", {}, "reserved prefix 'firebase_'"},
        {"google_ads", {}, "reserved prefix 'google_'"},
        {"ga_session", {}, "reserved prefix 'ga_'"},
        {"", {}, "empty"},
        {"shop", tooMany, "26 parameters"},
        {"shop", {{"ga_item", std::string("x")}}, "parameter name 'ga_item'"},
        {"shop", {{"item", std::string(101, 'x')}}, "longer than 100"},
        {"shop", {{"item", std::string(100, 'x')}}, nullptr},
    };
    for (const Case& c : cases) {
        const auto problems = AnalyticsEventRules::Problems(c.name, c.parameters);
        if (c.problem == nullptr) {
            EXPECT_TRUE(problems.empty())
                << c.name << ": " << (problems.empty() ? "" : problems[0]);
            continue;
        }
        // Stops the test here on an empty result, because the next line indexes problems[0]. Only
        // the first problem is compared, so each bad row is matched by what is reported first.
        ASSERT_FALSE(problems.empty()) << c.name;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

class EveryGameEventTest : public ::testing::Test, public vendor_test::AnalyticsFixture {};

TEST_F(EveryGameEventTest, EveryEventTheGameCanSendIsWithinThePlatformsLimits) {
    engine::LogCapture log;
    auto& a = *controller;
    // A mode becomes part of an event name, as in play_mode_drink, so every mode needs its own
    // round. Level 999 gives the numbered names three digits.
    for (const char* mode : {"normal", "drink", "buffet", "redar"}) {
        a.LogLevelStart(999, mode);
        a.StartLogLevelTime();
        a.LogLevelComplete(999, a.GetPlayTimeDuration(), mode);
    }
    a.LogLevelPlay(999);
    a.LogLevelFail(999);
    a.LogEarnCurrency("gold", 50, "daily_reward_from_the_wheel");
    a.LogSpendCurrency("gold", 20, "unlock_glass");
    for (const char* name : {"inters_ad_loaded", "inters_ad_displayed", "reward_ad_loaded",
                             "reward_ad_displayed", "inters_displayed", "open_ad_displayed",
                             "inters_ad_logic", "reward_ad_logic", "RATE_BAD", "RATE_GOOD"}) {
        a.LogEvent(name);
    }
    services::GameEventTracker::LogFirstTimeInGame();
    services::GameEventTracker::LogFirstTimeOnHomeScene();
    services::GameEventTracker::OnStartLevel({});
    services::GameEventTracker::OnFinishLevel({});
    platform::ImpressionData impression;
    impression.adNetwork = "ironSource";
    impression.instanceName = "Bidding";
    impression.adUnit = "interstitial";
    impression.revenue = 0.02;
    sink->LogRevenueIS(&impression);
    platform::AdValue paid;
    paid.Value = 900;
    for (const char* format : {"inter_backfill", "open", "collapsible_banner"}) {
        sink->LogRevenueAdmob(&paid, format);
    }

    const auto events = Events();
    // Guards the loop below, which would pass without checking anything if no events had been
    // recorded.
    EXPECT_GT(events.size(), 40u);
    for (const auto& event : events) {
        const auto problems = AnalyticsEventRules::Problems(event.name, event.parameters);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(problems.empty()) << event.name << ": " << problems.front();
    }
    EXPECT_FALSE(log.Contains("would be lost"));
}

TEST_F(EveryGameEventTest, AnEventBeyondTheLimitsIsStillHandedOverWithAClearErrorLine) {
    engine::LogCapture log;
    // This name has 47 characters, seven more than the limit.
    sink->LogEvent("level_complete_with_a_name_that_is_far_too_long");
    EXPECT_TRUE(
        log.Contains("Analytics event 'level_complete_with_a_name_that_is_far_too_long' "
                     "would be lost: event name"));
}

}  // namespace

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/TestRuntime.h"
#include "services/FirebaseAnalytics.h"
#include "services/GameAnalyticsController.h"
#include "services/ServiceRecorder.h"
#include "services/ZorvanEventTracker.h"

namespace {

using services::GameAnalyticsController;
using services::Parameter;
using services::RecordedCall;
using services::ServiceRecorder;

class AnalyticsTest : public ::testing::Test {
protected:
    std::vector<RecordedCall> Events() const {
        return ServiceRecorder::Current()->Calls(ServiceRecorder::Analytics);
    }
    std::vector<std::string> Names() const {
        return ServiceRecorder::Current()->Names(ServiceRecorder::Analytics);
    }

    engine::testing::TestRuntime rt;
    GameAnalyticsController& analytics =
        *rt.Create("Analytics").AddComponent<GameAnalyticsController>();
};

TEST_F(AnalyticsTest, LevelStartCarriesLevelAndModeThenATwoDigitEvent) {
    analytics.LogLevelStart(7, "normal");
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "level_start");
    EXPECT_EQ(events[0].parameters,
              (std::vector<Parameter>{{"level", int64_t{7}}, {"mode", std::string("normal")}}));
    EXPECT_EQ(events[1].name, "level_start_07");
    EXPECT_TRUE(events[1].parameters.empty());
}

TEST_F(AnalyticsTest, LevelNumbersInEventNames) {
    struct Case {
        void (*log)(GameAnalyticsController&, int);
        int level;
        const char* name;
    };
    const Case cases[] = {
        {[](GameAnalyticsController& a, int l) { a.LogLevelPlay(l); }, 5, "checkpoint_05"},
        {[](GameAnalyticsController& a, int l) { a.LogLevelPlay(l); }, 12, "checkpoint_12"},
        {[](GameAnalyticsController& a, int l) { a.LogLevelPlay(l); }, 123, "checkpoint_123"},
        {[](GameAnalyticsController& a, int l) { a.LogLevelFail(l); }, 7, "level_fail_7"},
        {[](GameAnalyticsController& a, int l) { a.LogLevelFail(l); }, 40, "level_fail_40"},
    };
    for (const Case& c : cases) {
        ServiceRecorder::Current()->Clear();
        c.log(analytics, c.level);
        EXPECT_EQ(Names(), std::vector<std::string>{c.name});
    }
}

TEST_F(AnalyticsTest, LevelCompleteReportsToBothSinksAndCountsTheModePlayed) {
    analytics.StartLogLevelTime();
    rt.wallClock().AdvanceSeconds(42);
    EXPECT_EQ(analytics.GetPlayTimeDuration(), 42);

    analytics.LogLevelComplete(3, analytics.GetPlayTimeDuration(), "drink");
    EXPECT_EQ(Names(), (std::vector<std::string>{"level_complete", "level_complete_03", "play_mode",
                                                 "play_mode_drink"}));
    EXPECT_EQ(Events()[0].parameters, (std::vector<Parameter>{{"level", int64_t{3}},
                                                              {"mode", std::string("drink")},
                                                              {"timeplayed", int64_t{42}}}));
    EXPECT_EQ(Events()[2].parameters, (std::vector<Parameter>{{"mode", std::string("drink")},
                                                              {"timeplayed", int64_t{42}}}));
    auto level = ServiceRecorder::Current()->Calls(ServiceRecorder::PublisherAnalytics);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].name, "LevelLog");
    EXPECT_EQ(level[0].parameters, (std::vector<Parameter>{{"level", int64_t{3}},
                                                           {"duration", int64_t{42}},
                                                           {"wave", int64_t{1}},
                                                           {"difficulty", std::string("normal")},
                                                           {"status", std::string("Pass")}}));
}

TEST_F(AnalyticsTest, CurrencyEventsCarryTheirTypedParameters) {
    analytics.LogEarnCurrency("coin", 50, "daily");
    analytics.LogSpendCurrency("coin", 20, "rose");
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "earn_virtual_currency");
    EXPECT_EQ(events[0].parameters,
              (std::vector<Parameter>{{"virtual_currency_name", std::string("coin")},
                                      {"value", int64_t{50}},
                                      {"source", std::string("daily")}}));
    EXPECT_EQ(events[1].name, "spend_virtual_currency");
    EXPECT_EQ(*events[1].Find("item_name"), services::ParameterValue(std::string("rose")));
}

TEST_F(AnalyticsTest, AppsflyerRevenueIsTheDecimalProductAsText) {
    struct Case {
        double amount;
        const char* text;
    };
    const Case cases[] = {{1.5, "0.945"},   {2, "1.26"}, {10, "6.30"},
                          {0.01, "0.0063"}, {0, "0.00"}, {-1, "-0.63"}};
    for (const Case& c : cases) {
        EXPECT_EQ(analytics.GetAppsflyerRevenue(c.amount), c.text) << c.amount;
    }
}

TEST_F(AnalyticsTest, AWiredSinkReceivesPlainEvents) {
    auto sink = rt.Create("Firebase").AddComponent<services::FirebaseAnalytics>();
    analytics._analytics = sink;
    analytics.LogEvent("inters_ad_logic");
    EXPECT_EQ(analytics.GetAnalytics(), sink.Get());
    EXPECT_EQ(Names(), std::vector<std::string>{"inters_ad_logic"});
}

TEST(FirebaseAnalyticsTest, MapParametersKeepTextsAndNumbersAsTextAndDropTheRest) {
    engine::testing::TestRuntime rt;
    auto sink = rt.Create("Firebase").AddComponent<services::FirebaseAnalytics>();
    sink->LogEvent("shop", std::map<std::string, std::any>{{"a_item", std::string("rose")},
                                                           {"b_count", 3},
                                                           {"c_price", 1.5},
                                                           {"d_flag", true},
                                                           {"e_list", std::vector<int>{1}}});
    auto events = ServiceRecorder::Current()->Calls(ServiceRecorder::Analytics);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters, (std::vector<Parameter>{{"a_item", std::string("rose")},
                                                            {"b_count", std::string("3")},
                                                            {"c_price", std::string("1.5")}}));
}

TEST(FirebaseAnalyticsTest, SingleValueEventsCarryEventValueInItsOwnType) {
    engine::testing::TestRuntime rt;
    auto sink = rt.Create("Firebase").AddComponent<services::FirebaseAnalytics>();
    sink->LogEvent("a", int64_t{4});
    sink->LogEvent("b", 0.25);
    sink->LogEvent("c", std::string("x"));
    auto events = ServiceRecorder::Current()->Calls(ServiceRecorder::Analytics);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(*events[0].Find("EventValue"), services::ParameterValue(int64_t{4}));
    EXPECT_EQ(*events[1].Find("EventValue"), services::ParameterValue(0.25));
    EXPECT_EQ(*events[2].Find("EventValue"), services::ParameterValue(std::string("x")));
}

TEST(ZorvanEventTrackerTest, AdRequestsCarryTypeAndPlacement) {
    engine::testing::TestRuntime rt;
    services::ZorvanEventTracker::LogAds(publisher_sdk::AdType::Reward, "unlock_glass");
    auto calls = ServiceRecorder::Current()->Calls(ServiceRecorder::PublisherAnalytics);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "AdsLog");
    EXPECT_EQ(calls[0].parameters,
              (std::vector<Parameter>{{"maxPassedLevel", int64_t{0}},
                                      {"type", std::string("Reward")},
                                      {"adWhere", std::string("unlock_glass")}}));
}

TEST(ServiceRecorderTest, WithoutARuntimeCallsAreDropped) {
    EXPECT_EQ(ServiceRecorder::Current(), nullptr);
    ServiceRecorder::Record(ServiceRecorder::Analytics, "lost");  // no crash
    engine::testing::TestRuntime rt;
    EXPECT_TRUE(ServiceRecorder::Current()->Calls().empty()) << "a new runtime starts clean";
}

}  // namespace

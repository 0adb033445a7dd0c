// ctest-label: threads
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <thread>

#include "platform/attribution/AttributionService.h"
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"
#include "services/RemoteTrackingSwitch.h"
#include "services/ServiceRecorder.h"
#include "tests/services/AnalyticsFixture.h"

namespace {

using platform::AnalyticsService;
using platform::EventParameter;
using services::GameAnalyticsController;
using services::ServiceRecorder;
using Params = std::vector<EventParameter>;

// Covers the analytics path from start-up to the recorded event. The start-up tests build their
// own runtime, because the dependency answer must be scripted before the components exist; the
// others use the fixture, whose sink and controller are already started. Calls go in through the
// controller or directly into the sink, and the results are read back from the simulated analytics
// service, the attribution service and the service recorder. Level durations depend on the
// runtime's wall clock, so the tests move that clock instead of waiting.
class AnalyticsTest : public ::testing::Test, public vendor_test::AnalyticsFixture {};

TEST(AnalyticsStartUpTest, StartUpWaitsForTheDependencyCheckOnTheVendorThread) {
    publisher_sdk::testing::ScratchDataFolder data;
    vendor_test::ServiceRuntime fresh;
    // The answer takes half a second, which leaves a window in which the sink exists but is not
    // ready. It has to be set before AddComponent, since adding the components already starts the
    // initialization.
    AnalyticsService::Get().SetScript({platform::DependencyStatus::Available, 0.5});
    vendor_test::StudioLog studio;
    auto& object = fresh.rt.Create("GameAnalyticsController");
    auto* sink = object.AddComponent<services::FirebaseAnalytics>().Get();
    object.AddComponent<GameAnalyticsController>();
    EXPECT_TRUE(studio.Contains("Init firebase analytics!"));

    // An event sent before the dependency answer is refused with an error. It is not queued
    // either: the list at the end of the test holds "in_time" alone.
    sink->LogEvent("too_early");
    EXPECT_TRUE(studio.Contains("error: Firebase is not inited!"));
    // 0.6 seconds passes the scripted 0.5, so the answer has arrived and been handled.
    fresh.Advance(0.6);
    // The remaining checks make sense only once the sink is ready, so a failure here ends the
    // test.
    ASSERT_TRUE(sink->isInited);
    EXPECT_NE(AnalyticsService::Get().LastCallbackThread(), "");
    EXPECT_TRUE(studio.Contains("Init firebase analytics success..."));
    EXPECT_EQ(AnalyticsService::Get().UserId(), publisher_sdk::ZDeviceInfoRepo::Get().DeviceId);
    sink->LogEvent("in_time");
    EXPECT_EQ(AnalyticsService::Get().EventNames(), std::vector<std::string>{"in_time"});
}

TEST(AnalyticsStartUpTest, AFailedDependencyCheckLeavesAnalyticsOff) {
    publisher_sdk::testing::ScratchDataFolder data;
    vendor_test::ServiceRuntime fresh;
    // The failing answer has no delay, so a few steps are enough for it to be delivered.
    AnalyticsService::Get().SetScript({platform::DependencyStatus::UnavailableMissing, 0});
    vendor_test::StudioLog studio;
    auto& object = fresh.rt.Create("GameAnalyticsController");
    auto* sink = object.AddComponent<services::FirebaseAnalytics>().Get();
    object.AddComponent<GameAnalyticsController>();
    fresh.Steps(3);
    EXPECT_FALSE(sink->isInited);
    EXPECT_TRUE(
        studio.Contains("error: Could not resolve all Firebase dependencies: UnavailableMissing"));
    // A failed check has the same effect as an unfinished one: the sink records no event.
    sink->LogEvent("lost");
    EXPECT_TRUE(AnalyticsService::Get().Events().empty());
}

TEST_F(AnalyticsTest, AScriptedLevelSendsItsEventTableWithTypedParameters) {
    controller->LogLevelStart(3, "drink");
    controller->StartLogLevelTime();
    // Only the wall clock moves between start and completion, so the play time is exactly 42
    // seconds, the value expected as timeplayed and as duration.
    vendors.rt.wallClock().AdvanceSeconds(42);
    controller->LogLevelComplete(3, controller->GetPlayTimeDuration(), "drink");

    const auto events = Events();
    struct Row {
        const char* name;
        Params parameters;
    };
    // Each action sends a general event with typed parameters, followed by one that carries the
    // value in its name and has no parameters. Level 3 gives level_start and then level_start_03;
    // completion adds a second such pair for the play mode. The order is part of the expectation.
    const Row expected[] = {
        {"level_start", {{"level", int64_t{3}}, {"mode", std::string("drink")}}},
        {"level_start_03", {}},
        {"level_complete",
         {{"level", int64_t{3}}, {"mode", std::string("drink")}, {"timeplayed", int64_t{42}}}},
        {"level_complete_03", {}},
        {"play_mode", {{"mode", std::string("drink")}, {"timeplayed", int64_t{42}}}},
        {"play_mode_drink", {}},
    };
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i].name);
        EXPECT_EQ(events[i].parameters, expected[i].parameters) << expected[i].name;
    }
    // The publisher's analytics gets one call for the whole level, made on completion with the
    // duration and the status; the start adds none.
    const auto level = ServiceRecorder::Current()->Calls(ServiceRecorder::PublisherAnalytics);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(*level[0].Find("duration"), services::ParameterValue(int64_t{42}));
    EXPECT_EQ(*level[0].Find("status"), services::ParameterValue(std::string("Pass")));
}

TEST_F(AnalyticsTest, LevelNumbersInEventNames) {
    struct Case {
        // The lambdas capture nothing, so they convert to plain function pointers and one table
        // can hold calls to different methods.
        void (*log)(GameAnalyticsController&, int);
        int level;
        const char* name;
    };
    // Checkpoint numbers are padded to at least two digits and not cut: 5 gives 05, 12 stays 12
    // and 123 stays 123. Failure events use the bare number, so level 7 ends in _7.
    const Case cases[] = {
        {[](GameAnalyticsController& a, int l) { a.LogLevelStart(l, "normal"); }, 7,
         "level_start_07"},
        {[](GameAnalyticsController& a, int l) { a.LogLevelPlay(l); }, 5, "checkpoint_05"},
        {[](GameAnalyticsController& a, int l) { a.LogLevelPlay(l); }, 12, "checkpoint_12"},
        {[](GameAnalyticsController& a, int l) { a.LogLevelPlay(l); }, 123, "checkpoint_123"},
        {[](GameAnalyticsController& a, int l) { a.LogLevelFail(l); }, 7, "level_fail_7"},
        {[](GameAnalyticsController& a, int l) { a.LogLevelFail(l); }, 40, "level_fail_40"},
    };
    for (const Case& c : cases) {
        AnalyticsService::Get().Clear();
        c.log(*controller, c.level);
        // A level start sends two events, with the numbered one last, so the last name is
        // compared.
        EXPECT_EQ(Names().back(), c.name);
    }
}

TEST_F(AnalyticsTest, ALevelDurationWithoutAStartIsZero) {
    // The clock is moved far ahead so that a duration measured from some default start time would
    // show up as a large number instead of 0.
    vendors.rt.wallClock().AdvanceSeconds(1000);
    EXPECT_EQ(controller->GetPlayTimeDuration(), 0);
    controller->LogLevelComplete(1, controller->GetPlayTimeDuration(), "redar");
    const auto level = ServiceRecorder::Current()->Calls(ServiceRecorder::PublisherAnalytics);
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(*level[0].Find("duration"), services::ParameterValue(int64_t{0}));
}

TEST_F(AnalyticsTest, MapParametersKeepTheirTypesAndNothingIsDroppedSilently) {
    engine::LogCapture log;
    // The map iterates in key order, so the prefixes a_ to e_ fix the order of the expected
    // parameters.
    sink->LogEvent("shop", std::map<std::string, std::any>{{"a_item", std::string("rose")},
                                                           {"b_count", 3},
                                                           {"c_price", 1.5},
                                                           {"d_flag", true},
                                                           {"e_list", std::vector<int>{1}}});
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    // The int arrives as int64_t and the bool as the text "true", while the string and the double
    // keep their type. The vector is left out and reported in the log, but the event itself is
    // still sent with the other four.
    EXPECT_EQ(events[0].parameters, (Params{{"a_item", std::string("rose")},
                                            {"b_count", int64_t{3}},
                                            {"c_price", 1.5},
                                            {"d_flag", std::string("true")}}));
    EXPECT_TRUE(log.Contains("parameter 'e_list' has a type analytics cannot carry"));
}

TEST_F(AnalyticsTest, SingleValueEventsCarryEventValueInItsOwnType) {
    // The parameter name is the same for each overload; only the type of the value differs.
    sink->LogEvent("a", int64_t{4});
    sink->LogEvent("b", 0.25);
    sink->LogEvent("c", std::string("x"));
    const auto events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].parameters, (Params{{"EventValue", int64_t{4}}}));
    EXPECT_EQ(events[1].parameters, (Params{{"EventValue", 0.25}}));
    EXPECT_EQ(events[2].parameters, (Params{{"EventValue", std::string("x")}}));
}

TEST_F(AnalyticsTest, RevenueOfBothNetworksReachesAnalyticsAndAttribution) {
    platform::ImpressionData impression;
    impression.adNetwork = "unity";
    impression.instanceName = "Bidding";
    impression.adUnit = "rewarded_video";
    impression.placement = "unlock_glass";
    impression.revenue = 0.0125;
    sink->LogRevenueIS(&impression);
    // The revenue is optional. Without it the impression is ignored, just like a null pointer.
    impression.revenue.reset();
    sink->LogRevenueIS(&impression);  // no revenue value: nothing
    sink->LogRevenueIS(nullptr);
    platform::AdValue paid;
    // The value is in millionths of the currency unit: 1234 / 1,000,000 = 0.001234.
    paid.Value = 1234;
    sink->LogRevenueAdmob(&paid, "collapsible_banner");
    sink->LogRevenueAdmob(nullptr, "open");

    const auto events = Events();
    // Five calls leave two events, because the impression without revenue and the two null
    // pointers add nothing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].parameters, (Params{{"ad_platform", std::string("ironSource")},
                                            {"ad_source", std::string("unity")},
                                            {"ad_unit_name", std::string("Bidding")},
                                            {"ad_format", std::string("rewarded_video")},
                                            {"currency", std::string("USD")},
                                            {"value", 0.0125}}));
    EXPECT_EQ(events[1].parameters, (Params{{"ad_source", std::string("admob")},
                                            {"ad_format", std::string("collapsible_banner")},
                                            {"currency", std::string("USD")},
                                            {"value", 0.001234}}))
        << "micros converted in double precision";
    // Each accepted revenue is also passed to attribution. The last field is the placement for the
    // first network, which its analytics event does not carry, and the ad format for the second.
    EXPECT_EQ(platform::AttributionService::Get().Records(),
              (std::vector<platform::AdRevenueRecord>{
                  {"ironsource_sdk", 0.0125, "USD", "unity", "rewarded_video", "unlock_glass"},
                  {"ironsource_sdk", 0.001234, "USD", "Admob", "default", "collapsible_banner"}}));
}

TEST_F(AnalyticsTest, TrackingSwitchedOffDropsEveryEventAndBothNetworksRevenueSilently) {
    // Set after the fixture has started the sink, so the switch is shown to act on a running sink
    // and not only at start-up.
    services::RemoteTrackingSwitch::Set(true, false);
    vendor_test::StudioLog studio;
    controller->LogLevelStart(1, "normal");
    platform::ImpressionData impression;
    impression.revenue = 0.01;
    sink->LogRevenueIS(&impression);
    platform::AdValue paid;
    paid.Value = 5000;
    sink->LogRevenueAdmob(&paid, "inter_backfill");
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(platform::AttributionService::Get().Records().empty());
    // Dropping is deliberate here, so unlike an event sent too early it must not log an error.
    EXPECT_FALSE(studio.Contains("error:"));

    // Switching back on takes effect at once, and what was dropped meanwhile is not sent later:
    // only the new event appears.
    services::RemoteTrackingSwitch::Set(true, true);
    controller->LogEvent("RATE_GOOD");
    EXPECT_EQ(Names(), std::vector<std::string>{"RATE_GOOD"});
}

}  // namespace

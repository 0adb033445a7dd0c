/*
 * Runs GameServicesController in a test runtime and judges it by the calls ServiceRecorder
 * collected and the lines sent to HLog. Facade builds the controller with ads on or off; Count,
 * Ads and AdTypes then read the recorder. Pacing is tested by moving the runtime's wall clock, so
 * no test really waits. The pacing table stands outside the fixture because each of its cases
 * needs a runtime of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/GameServicesController.h"
#include "core/HLog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestRuntime.h"
#include "services/FirebaseRemoteConfigProvider.h"
#include "services/ServiceRecorder.h"

namespace {

using ads::GameServicesController;
using services::ServiceRecorder;

class GameServicesControllerTest : public ::testing::Test {
protected:
    // The observer captures this fixture, so TearDown must put the previous one back before
    // studioLog is destroyed; a later log line would otherwise write to a dead vector.
    void SetUp() override {
        previous = core::HLog::SetObserver(
            [this](std::string_view, const std::string& m) { studioLog.push_back(m); });
    }
    void TearDown() override { core::HLog::SetObserver(previous); }

    GameServicesController& Facade(bool disableAds) {
        GameServicesController& f =
            *rt.Create("GameServices").AddComponent<GameServicesController>();
        // Set before the frame runs, so the controller's first frame already sees whether ads are
        // disabled.
        f.IsDisableAds = disableAds;
        rt.frame();
        return f;
    }
    services::FirebaseRemoteConfigProvider& RemoteConfig() {
        return *rt.Create("RemoteConfig").AddComponent<services::FirebaseRemoteConfigProvider>();
    }
    size_t Count(std::string_view sink, std::string_view name) const {
        return ServiceRecorder::Current()->Count(sink, name);
    }
    std::vector<std::string> Ads() const {
        return ServiceRecorder::Current()->Names(ServiceRecorder::Ads);
    }
    // Gives each publisher analytics call as "type adWhere", for example "Reward unlock_glass".
    // Both fields must be present and hold strings, or reading them here fails.
    std::vector<std::string> AdTypes() const {
        std::vector<std::string> types;
        for (const auto& c :
             ServiceRecorder::Current()->Calls(ServiceRecorder::PublisherAnalytics)) {
            types.push_back(std::get<std::string>(*c.Find("type")) + " " +
                            std::get<std::string>(*c.Find("adWhere")));
        }
        return types;
    }

    engine::testing::TestRuntime rt;
    std::vector<std::string> studioLog;
    core::HLog::Observer previous;
};

TEST_F(GameServicesControllerTest, StartsTheGameAtSixtyFramesPerSecond) {
    Facade(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

// Showing an interstitial does not start the waiting window by itself. No advert closes in this
// test, so the second request passes after only 5 seconds.
TEST_F(GameServicesControllerTest, RequestsFiveSecondsApartBothPassWhileNoAdCloses) {
    GameServicesController& f = Facade(false);
    EXPECT_TRUE(f.ShowInterstitial("click_choose_recipe"));
    rt.wallClock().AdvanceSeconds(5);
    EXPECT_TRUE(f.ShowInterstitial("click_normal_mode"));
    EXPECT_EQ(Count(ServiceRecorder::Analytics, "inters_ad_logic"), 2u);
    EXPECT_EQ(AdTypes(), (std::vector<std::string>{"Interstitial click_choose_recipe",
                                                   "Interstitial click_normal_mode"}));
    EXPECT_EQ(Ads(), (std::vector<std::string>{"ShowUILoadingAds", "ShowUILoadingAds"}));
}

TEST(GameServicesPacingTest, AClosedFullScreenAdOpensTheWaitingWindow) {
    struct Case {
        const char* name;
        const char* remoteInterval;  // null: no provider in the scene
        int window;
    };
    // The expected windows differ on purpose: 20 with no provider, 45 from a readable value, and
    // 30 when a provider exists but its value is not a number. The last case shows that bad remote
    // text does not lead back to the built-in 20.
    const Case cases[] = {{"built-in interval", nullptr, 20},
                          {"remote interval", "45", 45},
                          {"unreadable remote interval", "later", 30}};
    for (const Case& c : cases) {
        engine::testing::TestRuntime fresh;
        GameServicesController& f = *fresh.Create("Ads").AddComponent<GameServicesController>();
        if (c.remoteInterval != nullptr) {
            fresh.Create("RemoteConfig")
                .AddComponent<services::FirebaseRemoteConfigProvider>()
                ->ActivateRemoteValues({{"interval_inter_ad", c.remoteInterval}});
        }
        std::vector<std::string> lines;
        core::HLog::SetObserver(
            [&](std::string_view, const std::string& m) { lines.push_back(m); });
        engine::LogCapture quiet;
        f.SetNextTimeShowInterstitial();
        // Stops 8 seconds short of the end: 12 seconds in for a window of 20, 37 for 45, 22 for
        // 30. The logged wait must then be 8 in every case.
        fresh.wallClock().AdvanceSeconds(c.window - 8);
        EXPECT_FALSE(f.ShowInterstitial("restart_game")) << c.name;
        EXPECT_EQ(lines.back(), "ShowAdInterstitial Wait: 8") << c.name;
        // Lands exactly on the end of the window, so this also checks that the last second no
        // longer blocks.
        fresh.wallClock().AdvanceSeconds(8);
        EXPECT_TRUE(f.ShowInterstitial("restart_game")) << c.name;
        EXPECT_EQ(ServiceRecorder::Current()->Count(ServiceRecorder::Analytics, "inters_ad_logic"),
                  1u)
            << c.name << ": a refused request is not counted";
    }
}

TEST_F(GameServicesControllerTest, ThePacingClockIsLocalWallTime) {
    GameServicesController& f = Facade(true);
    int32_t utc = f.GetCurrentTimeStamp();
    rt.wallClock().SetZone(3600, "CET");
    // The same instant read one hour further east must give a stamp 3600 higher.
    EXPECT_EQ(f.GetCurrentTimeStamp(), utc + 3600);
    // With t as the UTC start, the window is set at local time t + 3600 and ends at t + 3700. Back
    // in UTC, 3650 seconds later, the clock reads t + 3650, so 50 seconds are still left.
    f.SetIntervalShowInter(100);
    rt.wallClock().SetZone(0, "UTC");  // moving the zone back moves the window with it
    rt.wallClock().AdvanceSeconds(3650);
    EXPECT_FALSE(f.ShowInterstitial("restart_game"));
}

// An interstitial request still returns true, is counted and reaches publisher analytics in this
// mode; only the ads sink stays empty.
TEST_F(GameServicesControllerTest, NoAdBuildCountsInterstitialsButShowsNothing) {
    GameServicesController& f = Facade(true);
    EXPECT_TRUE(f.ShowInterstitial("click_item_ingredient"));
    EXPECT_EQ(Count(ServiceRecorder::Analytics, "inters_ad_logic"), 1u);
    EXPECT_NE(
        std::find(studioLog.begin(), studioLog.end(), "<color=yellow>Inter ad show up!</color>"),
        studioLog.end());
    f.ShowBanner("start_game", false);
    f.ShowMREC("popup_rate");
    f.HideBanner();
    f.HideNative();
    EXPECT_TRUE(Ads().empty());
    EXPECT_EQ(AdTypes(), std::vector<std::string>{"Interstitial click_item_ingredient"})
        << "banners and rectangles are not even reported";
}

// Both callback forms run inside ShowReward, with no frame in between, and the one that takes a
// flag receives true. No reward event is recorded, unlike for interstitials.
TEST_F(GameServicesControllerTest, NoAdBuildGrantsRewardsAtOnce) {
    GameServicesController& f = Facade(true);
    int plain = 0;
    std::vector<bool> raw;
    f.ShowReward([&] { ++plain; }, "unlock_glass");
    f.ShowReward([&](bool earned) { raw.push_back(earned); }, "unlock_item_ingredient");
    // The explicit type selects the overload without an argument; the count of 1 below shows that
    // the empty callback was skipped.
    f.ShowReward(std::function<void()>(), "unlock_glass");  // no callback: nothing to call
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(raw, std::vector<bool>{true});
    EXPECT_EQ(Count(ServiceRecorder::Analytics, "reward_ad_logic"), 0u);
    EXPECT_TRUE(AdTypes().empty());
}

TEST_F(GameServicesControllerTest, WithAdsOnARewardWaitsForAVideoThatNeverComes) {
    GameServicesController& f = Facade(false);
    int granted = 0;
    f.ShowReward([&] { ++granted; }, "unlock_glass");
    // Gives a delayed grant a full second to arrive, so the zero below does not merely mean that
    // the check came too early.
    rt.advance(1.0);
    EXPECT_EQ(granted, 0) << "the item stays locked";
    EXPECT_EQ(Count(ServiceRecorder::Analytics, "reward_ad_logic"), 1u);
    EXPECT_EQ(AdTypes(), std::vector<std::string>{"Reward unlock_glass"});
    EXPECT_EQ(Ads(), std::vector<std::string>{"ShowReward"});
}

TEST_F(GameServicesControllerTest, BannersFallBackToTheMediatedBannerAndMrecCountsAsBanner) {
    GameServicesController& f = Facade(false);
    // The provider is added without activating any values, so the banner choice is made with no
    // remote settings from this test.
    RemoteConfig();
    f.ShowBanner("menu_choose_drink", false);
    // The order matters as well as the names: the collapsible banner is tried first, and its view
    // is destroyed before the mediated banner shows.
    EXPECT_EQ(Ads(), (std::vector<std::string>{"HideBanner", "CreateCollapsibleBanner",
                                               "DestroyBannerView", "ShowBanner"}));
    // Empties the recorder so that the rectangle's calls are compared on their own, without those
    // of the banner above.
    ServiceRecorder::Current()->Clear();
    f.ShowMREC("popup_rate");
    EXPECT_EQ(AdTypes(), std::vector<std::string>{"Banner popup_rate"});
    EXPECT_EQ(Ads(), (std::vector<std::string>{"DestroyBannerView", "HideBanner", "ShowMREC"}));
}

// The first call sets isPreloadedReward, and the second must leave no further LoadReward in the
// ads sink.
TEST_F(GameServicesControllerTest, LoadRewardAsksTheNetworkOnlyOnce) {
    GameServicesController& f = Facade(false);
    f.LoadReward();
    f.LoadReward();
    EXPECT_TRUE(f.isPreloadedReward);
    EXPECT_EQ(Ads(), std::vector<std::string>{"LoadReward"});
}

}  // namespace

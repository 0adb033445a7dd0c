// ctest-label: threads
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/settings/Settings.h"
#include "platform/consent/ConsentService.h"
#include "publisher_sdk/analytics/consent/AdditionalConsent.h"
#include "publisher_sdk/analytics/consent/PopupConsent.h"
#include "publisher_sdk/analytics/consent/ZorvanUMP.h"
#include "publisher_sdk/analytics/consent/ZorvanUMPConfig.h"
#include "publisher_sdk/core/concurrency/ZThreadService.h"
#include "tests/platform/VendorTestSupport.h"
#include "tests/publisher_sdk/core/ScratchDataFolder.h"

namespace {

using platform::ConsentService;
using publisher_sdk::ZorvanUMP;

/// One launch of the game: the SDK's main thread known, the consent vendor scripted with a
/// required form that the player closes after a second.
class Launch {
public:
    // The default consent string lists 2878, the id that the mediation check looks for. The script
    // is installed here and not in `Start`, so a test can still change it, or prepare settings and
    // configuration, before the flow begins.
    explicit Launch(std::string additionalConsent = "2~2878.1301~dv.") {
        publisher_sdk::ZThreadService::Init();
        ConsentService::Script script;
        script.additionalConsent = std::move(additionalConsent);
        script.formLatency = 1;
        ConsentService::Get().SetScript(script);
    }
    // The callbacks write to this object's journal, so the `Launch` has to outlive any flow it
    // started.
    void Start() {
        ZorvanUMP::ShowConsentForm(
            [this](bool c) { Note(c ? "ironSource true" : "ironSource false"); },
            [this] { Note("AdMob"); }, [this] { Note("ATT"); });
    }
    /// The A/B configuration as a pull leaves it: stored, then announced.
    static void ConfigArrives(int zUmpConsent, bool zResetCmp = false) {
        publisher_sdk::ZorvanUMPConfig config;
        config.z_ump_consent = zUmpConsent;
        config.z_reset_cmp = zResetCmp;
        // Stored under the type of the configuration class, and before the signal is raised, so
        // that a listener reading the cache on the signal already finds the new values. Called
        // before `Start`, this gives a launch whose configuration is already there.
        publisher_sdk::ZorvanConfig::Cache().Set(
            std::type_index(typeid(publisher_sdk::ZorvanUMPConfig)),
            std::make_shared<publisher_sdk::ZorvanUMPConfig>(config));
        publisher_sdk::ZorvanConfig::OnUpdateFromNet().Raise();
    }
    void Note(const std::string& what) {
        // Adding 0.5 before the cast rounds to the nearest tenth. A time of 1.9999 s gives 20.499
        // and is noted as 20, so small errors from summing frame times do not change the journal.
        journal.push_back(what + " @" +
                          std::to_string(static_cast<int>(vendors.rt.time() * 10 + 0.5)));
    }
    /// What the journal says, without the times.
    std::vector<std::string> Calls() const {
        // Cuts each entry at the time mark, so `AdMob @30` becomes `AdMob`. Tests that care about
        // order but not about exact moments compare this.
        std::vector<std::string> calls;
        for (const auto& entry : journal) calls.push_back(entry.substr(0, entry.find(" @")));
        return calls;
    }

    vendor_test::VendorRuntime vendors;
    std::vector<std::string> journal;  // "what @tenths of a second"
};

class ZorvanUMPTest : public ::testing::Test {
protected:
    publisher_sdk::testing::ScratchDataFolder data;
};

// Each row is a fresh first launch that gets its configuration at 2.0 s. Times are in tenths, so
// `@20` is the moment of arrival and `@30` is one second later, when the scripted form closes.
TEST_F(ZorvanUMPTest, FirstLaunchDecisionTableWithTheConfigurationArrivingAfterTwoSeconds) {
    struct Case {
        int zUmpConsent;
        std::vector<std::string> journal;
        std::vector<std::string> umpCalls;
        const char* logged;
    };
    const std::vector<std::string> form = {"Update", "LoadAndShow", "FormShown"};
    // Value 0 calls everyone at once and never touches the consent vendor. Value 1 tells
    // ironSource at once and holds the other two until the form closes. Value 2 holds ironSource
    // as well, since its answer depends on the form. An unknown value such as 7 behaves like 1 and
    // is logged.
    const Case cases[] = {
        {0, {"ironSource true @20", "AdMob @20", "ATT @20"}, {}, "AfterGetRemoteConfig: 0"},
        {1, {"ironSource true @20", "ATT @30", "AdMob @30"}, form, "AfterGetRemoteConfig: 1"},
        {2,
         {"ironSource true @30", "ATT @30", "AdMob @30"},
         form,
         "CallIronSourceSetConsentEvent: True"},
        {7, {"ironSource true @20", "ATT @30", "AdMob @30"}, form, "unknown z_ump_consent 7"},
    };
    for (const Case& c : cases) {
        Launch launch;
        engine::LogCapture log;
        launch.Start();
        // Just before the configuration arrives nothing may have been called, which shows that the
        // first launch really waits.
        launch.vendors.Advance(1.9);
        EXPECT_TRUE(launch.journal.empty()) << c.zUmpConsent << ": waits for the configuration";
        launch.vendors.Advance(0.1);
        Launch::ConfigArrives(c.zUmpConsent);
        // Longer than the form's one second, so the whole flow is over before the journal is
        // compared.
        launch.vendors.Advance(1.5);
        EXPECT_EQ(launch.journal, c.journal) << c.zUmpConsent;
        EXPECT_EQ(ConsentService::Get().Calls(), c.umpCalls) << c.zUmpConsent;
        EXPECT_TRUE(log.Contains(c.logged)) << c.zUmpConsent;
        // The fallback is 1, so reading 0 proves that the flow stored the value.
        EXPECT_EQ(engine::Settings::GetInt(ZorvanUMP::IS_FIRST_OPEN, 1), 0);
    }
}

// The two advances stop at 4.9 s and 5.1 s, on either side of the limit. After it the flow acts as
// for value 1: ironSource at once, the others after the form.
TEST_F(ZorvanUMPTest, WithoutAConfigurationWithinFiveSecondsTheDefaultPathIsTaken) {
    Launch launch;
    engine::LogCapture log;
    launch.Start();
    launch.vendors.Advance(4.9);
    EXPECT_TRUE(launch.journal.empty());
    EXPECT_TRUE(ConsentService::Get().Calls().empty());
    launch.vendors.Advance(0.2);
    EXPECT_EQ(launch.Calls(), std::vector<std::string>{"ironSource true"});
    EXPECT_TRUE(log.Contains("ZorvanUMP > AfterGetRemoteConfig: 1"));
    EXPECT_TRUE(log.Contains("ZorvanUMP > AfterGetRemoteConfig === ConsentStatus: Unknown"));
    // Brings the time to about 6.3 s, past the form's one second even if the flow began as late as
    // 5.1 s.
    launch.vendors.Advance(1.2);
    EXPECT_EQ(launch.Calls(), (std::vector<std::string>{"ironSource true", "ATT", "AdMob"}));
    EXPECT_TRUE(log.Contains("ZorvanUMP > OnConsentInfoUpdated === ConsentStatus: Required"));
    EXPECT_TRUE(log.Contains("ZorvanUMP > LoadAndShowConsentFormIfRequired === CanRequestAds"));
}

TEST_F(ZorvanUMPTest, LaterLaunchesDecideAtOnceAndTheRemoteResetHappensOnce) {
    // Launches after the first: the first-open wait is behind them.
    std::vector<std::pair<std::string, int>> stored = {{ZorvanUMP::IS_FIRST_OPEN, 0}};
    // Both runs ask for a reset in their configuration. The first has no stored reset mark and
    // performs it; the second starts with the mark carried over and must not.
    for (int run = 0; run < 2; ++run) {
        Launch launch;
        // Written after the `Launch` is built and before `Start`, so the flow reads them as values
        // left by an earlier launch.
        for (const auto& [key, value] : stored) engine::Settings::SetInt(key, value);
        Launch::ConfigArrives(1, true);
        engine::LogCapture log;
        launch.Start();
        launch.vendors.Steps(3);
        EXPECT_EQ(launch.Calls(), std::vector<std::string>{"ironSource true"}) << "run " << run;
        const auto calls = ConsentService::Get().Calls();
        // A reset has to come before the other vendor calls, so only the first call is looked at.
        const bool reset = !calls.empty() && calls.front() == "Reset";
        EXPECT_EQ(reset, run == 0) << "run " << run;
        EXPECT_EQ(log.Contains("ZorvanUMP > Reset CMP"), run == 0);
        EXPECT_EQ(engine::Settings::GetInt(ZorvanUMP::RESET_CMP, 0), 1);
        // Copies the settings out while this launch still exists, to hand them to the next run in
        // the way a device would keep them between launches.
        stored = {{ZorvanUMP::IS_FIRST_OPEN, engine::Settings::GetInt(ZorvanUMP::IS_FIRST_OPEN, 1)},
                  {ZorvanUMP::RESET_CMP, engine::Settings::GetInt(ZorvanUMP::RESET_CMP, 0)}};
        EXPECT_EQ(stored[0].second, 0);
        // Lets the form close before the `Launch` goes out of scope, because the pending callbacks
        // point into it.
        launch.vendors.Advance(1.5);
    }
}

// The ids are picked to catch loose matching: 12878 merely contains 2878, and in the third string
// 2878 stands in the `dv.` part, which does not count as consent.
TEST_F(ZorvanUMPTest, TheMediationConsentOfPathTwoFollowsTheAdditionalConsentIdExactly) {
    struct Case {
        const char* addtl;
        const char* journal;
    };
    for (const Case& c :
         {Case{"2~2878.1301~dv.", "ironSource true"}, Case{"2~12878~dv.", "ironSource false"},
          Case{"2~1301~dv.2878", "ironSource false"}, Case{"", "ironSource false"}}) {
        Launch launch(c.addtl);
        engine::Settings::SetInt(ZorvanUMP::IS_FIRST_OPEN, 0);
        Launch::ConfigArrives(2);
        launch.Start();
        launch.vendors.Advance(1.5);
        // An assertion and not an expectation, because `front()` on an empty vector in the next
        // line would be undefined.
        ASSERT_FALSE(launch.Calls().empty()) << c.addtl;
        EXPECT_EQ(launch.Calls().front(), c.journal) << c.addtl;
    }
}

TEST(AdditionalConsentTest, AnIdHasConsentOnlyWhenItIsOneOfTheConsentedIds) {
    struct Case {
        const char* text;
        bool consent;
    };
    // The consented ids stand between the first and second `~`, separated by dots, and one must
    // match whole. In `2~1.35.2878~dv.9` they are 1, 35 and 2878, so the answer is yes; in
    // `2~1.35~dv.2878` they are 1 and 35, so it is no. The `dv.` part may be left out, and a bare
    // `2878` is accepted too.
    const Case cases[] = {
        {"2~2878~dv.", true},   {"2~1.35.2878~dv.9", true},
        {"1~2878.41", true},    {"2~12878~dv.", false},
        {"2~28780~dv.", false}, {"2~1.35~dv.2878", false},
        {"2~~dv.2878", false},  {"", false},
        {"2878", true},         {"2~1.2878", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(publisher_sdk::HasAdditionalConsent(c.text, "2878"), c.consent) << c.text;
    }
}

// The flow can fail at two points, when the consent information is updated or when the form is
// dismissed. Both must end alike: ironSource is told false, the tracking prompt is shown, and
// AdMob is not called.
TEST_F(ZorvanUMPTest, UmpErrorsStillShowTheTrackingPromptButLeaveAdMobAlone) {
    struct Case {
        bool updateFails;
        const char* logged;
    };
    for (const Case& c :
         {Case{true, "ZorvanUMP > OnConsentInfoUpdated === Error Code: 2, Message: offline"},
          Case{false,
               "ZorvanUMP > LoadAndShowConsentFormIfRequired ===  Error Code: 4, Message: "
               "closed"}}) {
        Launch launch;
        // Works on a copy of the installed script, so the form delay set by the `Launch` is kept
        // and just one error is added.
        auto script = ConsentService::Get().script();
        if (c.updateFails) script.updateError = platform::FormError{2, "offline"};
        if (!c.updateFails) script.dismissError = platform::FormError{4, "closed"};
        ConsentService::Get().SetScript(script);
        engine::Settings::SetInt(ZorvanUMP::IS_FIRST_OPEN, 0);
        // Value 2 is used because ironSource then waits for the outcome, which makes the failure
        // visible in its answer.
        Launch::ConfigArrives(2);
        engine::LogCapture log;
        launch.Start();
        launch.vendors.Advance(1.5);
        EXPECT_EQ(launch.Calls(), (std::vector<std::string>{"ironSource false", "ATT"}))
            << c.logged << ": no consent string was left, and no AdMob";
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST_F(ZorvanUMPTest, BothCallersGetOneFlowAndTheLaterCallbacksAreTheOnesUsed) {
    Launch launch;
    engine::Settings::SetInt(ZorvanUMP::IS_FIRST_OPEN, 0);
    Launch::ConfigArrives(1);
    launch.Start();
    // The popup joins as a second caller while the first flow is under way. One `Update` and one
    // form in the vendor calls show that no second flow was started.
    launch.vendors.rt.Create("PopupConsent").AddComponent<publisher_sdk::PopupConsent>();
    launch.vendors.Advance(1.5);
    EXPECT_EQ(ConsentService::Get().Calls(),
              (std::vector<std::string>{"Update", "LoadAndShow", "FormShown"}));
    // ironSource was told before the popup's callbacks took over, so it is in the journal. ATT and
    // AdMob come after the form closes and go to the replacements, which write nothing there.
    EXPECT_EQ(launch.Calls(), std::vector<std::string>{"ironSource true"})
        << "the popup's callbacks (none, and an empty prompt) replaced the first caller's";
}

}  // namespace

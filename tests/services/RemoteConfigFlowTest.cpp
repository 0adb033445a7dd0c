// ctest-label: threads
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "platform/remote_config/RemoteConfigService.h"
#include "services/FirebaseRemoteConfigProvider.h"
#include "tests/services/ServiceTestSupport.h"

namespace {

using platform::FetchOutcome;
using services::FirebaseRemoteConfigProvider;

// Follows a remote configuration fetch from Init to the values the provider returns. Each test
// scripts the server's answer, runs Init on a worker thread and then moves the runtime's time
// forward to choose the moment at which it looks. Until a fetch succeeds and is activated, the
// getters keep returning what they returned before, at first the built-in defaults. The last test
// removes the provider in the middle of a fetch.
class RemoteConfigFlowTest : public ::testing::Test {
protected:
    void Script(FetchOutcome outcome, std::map<std::string, std::string> values,
                double latency = 1.0) {
        // The last number is the fetch time in milliseconds since the epoch; the success log line
        // shows it as a date.
        platform::RemoteConfigService::Get().SetScript(
            {std::move(values), outcome, latency, 1767225600000});
    }
    /// Init as the analytics start-up makes it: from the vendor's thread.
    void InitFromAWorker() {
        std::thread worker(provider.InitHandle());
        // Joining waits only until Init has returned on the worker. The fetch itself finishes
        // later, when the test advances time.
        worker.join();
    }

    vendor_test::ServiceRuntime vendors;
    // Initialized from vendors, so it must stay declared after it.
    FirebaseRemoteConfigProvider& provider =
        *vendors.rt.Create("RemoteConfig").AddComponent<FirebaseRemoteConfigProvider>();
};

TEST_F(RemoteConfigFlowTest, DefaultsUntilTheFetchIsActivatedThenTheRemoteValues) {
    Script(FetchOutcome::Success, {{"interval_inter_ad", "45"}, {"is_enable_ump", "true"}});
    engine::LogCapture log;
    InitFromAWorker();
    // Half of the one-second latency: the fetch has started, but its values must not be visible
    // yet.
    vendors.Advance(0.5);
    EXPECT_EQ(platform::RemoteConfigService::Get().Fetches(), 1);
    EXPECT_EQ(platform::RemoteConfigService::Get().LastCacheExpiration(), 0) << "always asks";
    EXPECT_EQ(provider.interval_inter_ad(), 20) << "fetch still under way";
    EXPECT_FALSE(provider.is_enable_ump());

    // Now 1.5 seconds have passed in total, so the answer is in and activated.
    vendors.Advance(1.0);
    EXPECT_TRUE(provider.isActived);
    EXPECT_EQ(provider.interval_inter_ad(), 45);
    EXPECT_TRUE(provider.is_enable_ump());
    EXPECT_EQ(provider.interval_app_open_ad(), 20) << "not on the server: the handed-over default";
    EXPECT_TRUE(
        log.Contains("Remote data loaded and ready for use. Last fetch time 2026-01-01 00:00:00."));
}

TEST_F(RemoteConfigFlowTest, AFetchThatFailsOrNeverCompletesLeavesTheBuiltInDefaults) {
    struct Case {
        FetchOutcome outcome;
        const char* line;
    };
    for (const Case& c :
         {Case{FetchOutcome::Failure, "Firebase Remote Config was unsuccessful"},
          Case{FetchOutcome::Incomplete, "Firebase Remote Config hasn't finished."}}) {
        // The script offers 45 even though the fetch does not succeed, so reading 20 proves that
        // the offered value was not taken over.
        Script(c.outcome, {{"interval_inter_ad", "45"}});
        engine::LogCapture log;
        InitFromAWorker();
        vendors.Advance(2);
        EXPECT_FALSE(provider.isActived) << c.line;
        EXPECT_EQ(provider.interval_inter_ad(), 20) << c.line;
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(platform::RemoteConfigService::Get().Activations(), 0)
            << "no retry, no activation";
    }
}

TEST_F(RemoteConfigFlowTest, InitAgainKeepsTheLastActivatedValuesUntilNewOnesAreActive) {
    Script(FetchOutcome::Success, {{"interval_inter_ad", "45"}});
    InitFromAWorker();
    vendors.Advance(1.5);
    // The later checks need 45 as the active value, so the test ends here if the first fetch did
    // not deliver it.
    ASSERT_EQ(provider.interval_inter_ad(), 45);

    Script(FetchOutcome::Success, {{"interval_inter_ad", "60"}});
    InitFromAWorker();
    // Looks while the second fetch is still under way, when a reset to defaults by Init would show
    // as 20.
    vendors.Advance(0.5);
    EXPECT_EQ(provider.interval_inter_ad(), 45) << "no drop back to the built-in 20 in between";
    vendors.Advance(1.0);
    EXPECT_EQ(provider.interval_inter_ad(), 60);

    Script(FetchOutcome::Failure, {});
    InitFromAWorker();
    vendors.Advance(2);
    EXPECT_EQ(provider.interval_inter_ad(), 60) << "a failed refresh keeps what was active";
}

TEST_F(RemoteConfigFlowTest, AProviderDestroyedWhileItsFetchIsUnderWayIsNotTouched) {
    Script(FetchOutcome::Success, {{"interval_inter_ad", "45"}}, 0.5);
    InitFromAWorker();
    // One step lets the request get going before the provider is destroyed.
    vendors.Step();
    engine::LogCapture log;
    // From here on the provider reference is dangling, so the rest of the test asks only the
    // service and the log.
    engine::DestroyImmediate(provider.gameObject());
    vendors.Advance(1);  // the answers arrive for a provider that is gone: nothing to crash
    EXPECT_EQ(platform::RemoteConfigService::Get().Fetches(), 1) << "the fetch did complete";
    EXPECT_FALSE(log.Contains("Remote data loaded")) << "nobody was left to be told";
}

}  // namespace

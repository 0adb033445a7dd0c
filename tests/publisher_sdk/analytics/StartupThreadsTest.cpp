// ctest-label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/Endpoints.h"
#include "platform/play_services/PlayServices.h"
#include "publisher_sdk/analytics/config/ConfigRequest.h"
#include "publisher_sdk/analytics/config/ZConfigRepo.h"
#include "publisher_sdk/analytics/sending/LogSendService.h"
#include "publisher_sdk/analytics/sending/SdkMessages.h"
#include "publisher_sdk/analytics/startup/ZConfigInit.h"
#include "publisher_sdk/analytics/startup/ZorvanAdvertisingId.h"
#include "publisher_sdk/analytics/startup/ZorvanMain.h"
#include "publisher_sdk/core/actions/ZActionPump.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/concurrency/ZThreadService.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/publisher_sdk/analytics/AnalyticsTestSupport.h"

namespace {

using namespace publisher_sdk;

// The fixture runs real start-up code against a local HTTP server standing in for the A/B
// configuration host. Tests switch `online_` to choose between a 503 and a valid body, then drive
// time with `Run` and read the counters that the handler and the two signal subscriptions keep.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Routes().Post(ConfigRequest::Path,
                              [this](const httplib::Request&, httplib::Response& res) {
                                  // Counted before the online check, so a refused pull counts as
                                  // well as an answered one. The offline test relies on this to
                                  // see how often the pull was retried.
                                  ++pulls_;
                                  if (!online_) {
                                      res.status = 503;
                                      return;
                                  }
                                  res.set_content(R"({"configs":{"k":1}})", "application/json");
                              });
        server_.Start();
        engine::Endpoints::SetOverride("abtesting", server_.Url(""));
        ZThreadService::Init();
        ZActionPump::Init();
        ZPlayerInfoRepo::Init();
        // The flush action is fetched once here, and `Run` hands it to the flush wait before each
        // time step.
        flush_ = LogSendService::Instance().flushing();
        updates_ = ZorvanConfig::OnUpdateFromNet().Add([this] { ++updates_seen_; });
        completes_ = ZorvanMain::OnInitComplete().Add([this] { ++completed_; });
    }
    /// Frames of the game and the wall clock together, letting workers finish in between.
    void Run(double seconds) {
        // The wall clock and the frame time move by the same 0.1 s, so delays measured on either
        // one elapse together. `Run(0.1)` makes exactly one step, which lets the `RunUntil`
        // conditions below use it to advance the game themselves.
        auto& rt = launch_.rt();
        for (double t = 0; t < seconds; t += 0.1) {
            analytics_test::WaitForFlushRequeued(flush_);
            rt.wallClock().AdvanceSeconds(0.1);
            rt.frame(0.1);
            // Not a time source: gives a job handed to a worker this frame the chance to
            // start and finish before the clock moves on.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // This waits in real time, for at most about 200 sleeps of 1 ms per step, while game
            // time stands still. Without it simulated seconds could pass while a request is still
            // on a worker, and the retry and timeout checks would depend on machine speed. The
            // limit keeps a stuck job from hanging the test.
            for (int i = 0; i < 200 && SdkWorkers::Running() > 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }

    engine::testing::LocalHttpServer server_;
    // These two are atomic because httplib runs the route handler on the server's threads while
    // the test thread sets the switch and reads the count.
    std::atomic<bool> online_{true};
    std::atomic<int> pulls_{0};
    analytics_test::Launches launch_;
    int updates_seen_ = 0;
    int completed_ = 0;
    std::shared_ptr<ZAction> flush_;
    engine::Connection updates_;
    engine::Connection completes_;
};

TEST_F(StartupTest, StepsRunOnceInOrderAndStartUpCompletesWithTheFreshConfiguration) {
    platform::PlayServices::Get().SetAdvertisingId("ad-42");
    ZorvanMain::Init();
    // The second call must change nothing: one completion and one pull are expected at the end,
    // where a repeated start-up would show up as two.
    ZorvanMain::Init();
    EXPECT_EQ(ZorvanMain::InitState(), ExecState::Processing);
    // Both conditions are needed, since completion and the arrival of a fresh configuration are
    // separate events, as the offline test shows, and the checks below read the results of both.
    ASSERT_TRUE(launch_.rt().RunUntil(
        [&] {
            Run(0.1);
            return ZorvanMain::InitComplete() && updates_seen_ > 0;
        },
        300));
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(pulls_.load(), 1);
    EXPECT_EQ(ZorvanAdvertisingId::zorvanAdvertisingId(), "ad-42");
    EXPECT_EQ(ZPlayerInfoRepo::SelfDefine::Properties()["advertisingId"], "ad-42");
    EXPECT_EQ(ZConfigRepo::Configs()["k"], 1);
}

TEST_F(StartupTest, OfflineStartUpCompletesAfterTheWaitAndThePullRetriesUntilOnline) {
    // Must be set before `Init`, or the first pull could succeed and there would be nothing to
    // retry.
    online_ = false;
    platform::PlayServices::Get().SetAvailable(false);  // a failing step must not stop the rest
    ZorvanMain::Init();
    // Stops one second short of the limit, then the next `Run(2)` ends one second beyond it. The
    // pair brackets the moment at which start-up gives up waiting.
    Run(ZorvanConfig::ZConfigInit::MaxStartupWaitSeconds - 1);
    EXPECT_FALSE(ZorvanMain::InitComplete());
    Run(2);
    EXPECT_TRUE(ZorvanMain::InitComplete());
    EXPECT_EQ(completed_, 1);
    // Start-up is complete although the pull is not: giving up the wait leaves the pull in
    // progress, and its retries go on in the background.
    EXPECT_EQ(ZorvanConfig::UpdateFromNet(), ExecState::Processing);
    const int offlinePulls = pulls_.load();
    // The bounds separate three behaviours: a single attempt gives 1, growing pauses give a few,
    // and one pull per 0.1 s step would give about ten for each simulated second.
    EXPECT_GE(offlinePulls, 2) << "retried while waiting";
    EXPECT_LE(offlinePulls, 4) << "with growing pauses, not every frame";

    // Retention waits for start-up: offline, it is still queued.
    SdkMessages::Init();
    EXPECT_TRUE(launch_.rt().RunUntil(
        [&] {
            Run(0.1);
            return LogSendService::Instance().Count() == 1;
        },
        100));
    EXPECT_EQ(LogSendService::Instance().Waiting().at(0).event, "z_sdk_retention_data");

    online_ = true;
    // The longest retry pause, turned from milliseconds into seconds, plus one second of margin.
    // Whatever pause the pull is in when the server comes back, it has run out by the end of this
    // call.
    Run(ZorvanConfig::ZConfigInit::MaxRetryDelay.count() / 1000.0 + 1);
    EXPECT_EQ(ZorvanConfig::UpdateFromNet(), ExecState::Succeed);
    // One update in the whole test means that the failed pulls before it did not announce
    // anything.
    EXPECT_EQ(updates_seen_, 1);
    EXPECT_EQ(ZConfigRepo::Configs()["k"], 1);
}

// Plain runs of the game have no hosts: every attempt would fail the same way.
TEST_F(StartupTest, WithoutAHostThePullSaysSoOnceAndStartUpCompletesOnTheStoredConfiguration) {
    engine::Endpoints::SetOverride("abtesting", "");
    // The capture has to exist before `Init`, so that the message about the host is counted from
    // the first attempt on.
    engine::LogCapture log;
    ZorvanMain::Init();
    Run(ZorvanConfig::ZConfigInit::MaxStartupWaitSeconds + 1);
    EXPECT_TRUE(ZorvanMain::InitComplete());
    // Long enough for a few retries, were there any.
    Run(4 * ZorvanConfig::ZConfigInit::FirstRetryDelay.count() / 1000.0);
    EXPECT_EQ(pulls_.load(), 0);
    EXPECT_EQ(log.Count("no A/B configuration host configured"), 1u);
    EXPECT_EQ(log.Count("A/B configuration pull failed"), 0u);
    // The state goes back to not started instead of staying in progress, which tells this case
    // apart from the offline one, where a retry is still due.
    EXPECT_EQ(ZorvanConfig::UpdateFromNet(), ExecState::NotStarted);
}

}  // namespace

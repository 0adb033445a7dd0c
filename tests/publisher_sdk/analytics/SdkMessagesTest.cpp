/*
 * Checks which messages the SDK queues for levels, retention, play time and actions, and what they
 * carry. The tests trigger an event or call a log method, then read the send queue without posting
 * it. Counters and markers build up from one message to the next, so the order of the calls within
 * a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "publisher_sdk/analytics/facade/DWHLog.h"
#include "publisher_sdk/analytics/messages/ZActionLog.h"
#include "publisher_sdk/analytics/messages/ZLevelLog.h"
#include "publisher_sdk/analytics/sending/LogSendService.h"
#include "publisher_sdk/analytics/sending/SdkMessages.h"
#include "publisher_sdk/core/data/PlayTimeCheckService.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "tests/publisher_sdk/analytics/AnalyticsTestSupport.h"

namespace {

using namespace publisher_sdk;
using nlohmann::json;

class SdkMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { ZPlayerInfoRepo::Init(); }
    // Parses the newest waiting message, or gives a null value if the queue is empty.
    json Last() {
        auto waiting = LogSendService::Instance().Waiting();
        return waiting.empty() ? json() : json::parse(waiting.back().data);
    }
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : LogSendService::Instance().Waiting()) out.push_back(e.event);
        return out;
    }
    analytics_test::Launches launch_;
};

TEST_F(SdkMessagesTest, LevelMessagesTellFirstPassesFromReplaysAndCount) {
    struct Step {
        int level;
        LevelStatus status;
        const char* sent;
        int failCount;
        int playCount;
        int maxLevel;
    };
    // Each step builds on the counts left by those before it. On level 3 a fail and a pass give
    // playCount 2, and the pass makes later results there replays, up to playCount 4 and failCount
    // 2. Level 5 starts with counts of its own.
    const Step steps[] = {{3, LevelStatus::Fail, "Fail", 1, 1, 0},
                          {3, LevelStatus::Pass, "Pass", 1, 2, 3},
                          {3, LevelStatus::Pass, "ReplayPass", 1, 3, 3},
                          {3, LevelStatus::Fail, "ReplayFail", 2, 4, 3},
                          {5, LevelStatus::Pass, "Pass", 0, 1, 5}};
    for (const auto& s : steps) {
        DWHLog::Log().LevelLog(s.level, 30, 1, "normal", s.status);
        const json m = Last();
        SCOPED_TRACE(std::to_string(s.level) + " " + s.sent);
        EXPECT_EQ(m["status$"], s.sent);
        EXPECT_EQ(m["failCount"], s.failCount);
        EXPECT_EQ(m["playCount"], s.playCount);
        // "level" holds the highest level passed, not the one played, so it is still 0 after the
        // first fail on level 3.
        EXPECT_EQ(m["level"], s.maxLevel);
    }
    // Five messages were sent and the ids count from 0, so the last one is 4.
    EXPECT_EQ(Last()["apiId"], 4);
}

TEST_F(SdkMessagesTest, RetentionIsQueuedOncePerDayAndOnlyMarkedWithItsMessage) {
    EXPECT_TRUE(SdkMessages::QueueRetentionIfDue());
    EXPECT_FALSE(SdkMessages::QueueRetentionIfDue());
    // Queued messages are written in the background, so the test waits for the file before it ends
    // the run.
    ASSERT_TRUE(LogSendService::Instance().AwaitWritten());
    launch_.Relaunch();  // killed: the marker was written with the message
    EXPECT_FALSE(SdkMessages::QueueRetentionIfDue());
    EXPECT_EQ(Events(), std::vector<std::string>{"z_sdk_retention_data"});
    launch_.rt().wallClock().AdvanceDays(2);
    EXPECT_TRUE(SdkMessages::QueueRetentionIfDue());
    // The second retention message has day 2, so the number follows the calendar and not the count
    // of messages.
    EXPECT_EQ(Last()["day"], 2);
}

TEST_F(SdkMessagesTest, StopQueuesPlayTimeAndOnceActionsAreUsedTheStopAction) {
    SdkMessages::Init();
    PlayTimeCheckService::Init();
    launch_.rt().wallClock().AdvanceSeconds(75);
    ZGameObj::OnGameStop().Raise();
    EXPECT_EQ(Events(), std::vector<std::string>{"z_sdk_session_data"});
    EXPECT_EQ(Last()["gameMode$"], "USER_TOTAL_TIME");
    EXPECT_EQ(Last()["sessionTime"], 75);

    DWHLog::Log().ActionLog("Menu");  // action logs are off: not queued, but the class is in use
    ZGameObj::OnGameContinue().Raise();
    ZGameObj::OnGameStop().Raise();
    // The second stop adds two messages, because ActionLog() was called since the first one, which
    // had queued just the play time.
    EXPECT_EQ(Events(), (std::vector<std::string>{"z_sdk_session_data", "z_sdk_session_data",
                                                  "z_sdk_action_data"}));
    EXPECT_EQ(Last()["aTo$"], "GameStop");
    // Read without waiting for a write, so the stop must have saved the queue before Raise()
    // returned.
    EXPECT_EQ(launch_.StoredQueue().size(), 3u);
}

}  // namespace

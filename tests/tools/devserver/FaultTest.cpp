/*
 * Exercises the disturbances the dev server can be told to produce: faulty replies, delays and
 * stalled replies. Each test sets one up with a control command, sends ordinary requests, and
 * checks which of them are hit and when normal service returns. Queued faults are used up in order
 * by the requests that match their path. A request that is hit still enters the record, so sending
 * its uuid again counts as a duplicate.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>

#include "tests/tools/devserver/DevServerFixture.h"

namespace tools::devserver {
namespace {

using nlohmann::json;
using testing::Batch;
using testing::DevServerTest;
using testing::Envelope;
using Clock = std::chrono::steady_clock;

struct FaultCase {
    const char* reply;
    // 200 is no sign of success in these cases: the empty and garbage replies arrive with it, and
    // only the body gives them away.
    int status;
    /// What the game's reply check sees: neither the accepted text nor a readable batch reply.
    bool emptyBody;
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.reply; }
};

class FaultInjectionTest : public DevServerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultInjectionTest, HitsTheNextRequestsOfItsPathThenRepliesNormally) {
    const FaultCase& c = GetParam();
    // The count of 2 equals the number of attempts in the loop, so the third post is the first to
    // get a normal reply.
    Control("fail", {{"path", "/batch/event-log-v2"}, {"count", 2}, {"reply", c.reply}});
    const std::string body = Batch({Envelope("u-1", "z_sdk_level_data")});
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto reply = Post("/batch/event-log-v2", body);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->body.empty(), c.emptyBody);
        // With exceptions switched off, parse returns a discarded value for text that is not JSON.
        // An empty body counts as such too, so the check holds for all three kinds of reply.
        EXPECT_TRUE(json::parse(reply->body, nullptr, false).is_discarded()) << reply->body;
        // Other paths are untouched meanwhile.
        EXPECT_EQ(Get("/netcheck")->status, 200);
    }
    const auto recovered = Post("/batch/event-log-v2", body);
    ASSERT_TRUE(recovered);
    EXPECT_EQ(recovered->status, 200);
    EXPECT_EQ(json::parse(recovered->body)["successCount"], 1);

    // The faulted attempts were received all the same: the retries show up as duplicates.
    const json record = Record("/batch/event-log-v2");
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0]["fault"], c.reply);
    EXPECT_EQ(record[1]["fault"], c.reply);
    EXPECT_FALSE(record[2].contains("fault"));
    EXPECT_EQ(record[2]["duplicate"], true);
    EXPECT_TRUE(Logged(std::string("injected ") + c.reply));
}

INSTANTIATE_TEST_SUITE_P(DevServer, FaultInjectionTest,
                         ::testing::Values(FaultCase{"500", 500, false},
                                           FaultCase{"empty", 200, true},
                                           FaultCase{"garbage", 200, false}),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param.reply) == "500"
                                        ? std::string("Status500")
                                        : std::string(testInfo.param.reply);
                         });

TEST_F(DevServerTest, AFaultForEveryPathHitsWhicheverRequestComesNext) {
    // No count is given, so a single request uses the fault up: the Get takes it and the post
    // after it is served normally.
    Control("fail", {{"path", "*"}, {"reply", "500"}});
    EXPECT_EQ(Get("/appconfigs/com.mixsip.test.txt")->status, 500);
    EXPECT_EQ(Post("/event-log-v2", Envelope("u-1", "z_sdk_ads_data"))->status, 200);
}

TEST_F(DevServerTest, FaultsQueueInTheOrderTheyWereAdded) {
    Control("fail", {{"path", "/netcheck"}, {"reply", "empty"}});
    Control("fail", {{"path", "/netcheck"}, {"reply", "500"}});
    const auto first = Get("/netcheck");
    EXPECT_EQ(first->status, 200);
    // An empty reply has the same status as a normal one, so the body is what shows that the first
    // fault came before the second.
    EXPECT_EQ(first->body, "");
    EXPECT_EQ(Get("/netcheck")->status, 500);
    EXPECT_EQ(Get("/netcheck")->body, "ok");
}

TEST_F(DevServerTest, LatencyDelaysTheRepliesOfEveryPath) {
    constexpr auto kLatency = std::chrono::milliseconds(50);
    Control("latency", {{"ms", kLatency.count()}});
    for (const char* path : {"/netcheck", "/appconfigs/com.mixsip.test.txt"}) {
        const auto start = Clock::now();
        ASSERT_EQ(Get(path)->status, 200);
        // Only a lower bound is checked, since a busy machine may add any amount of time on top of
        // the 50 ms.
        EXPECT_GE(Clock::now() - start, kLatency) << path;
    }
}

TEST_F(DevServerTest, AStalledReplyOutlastsTheClientAndDoesNotHoldUpStopping) {
    // 600000 ms is ten minutes, far beyond both the 100 ms the client waits and the 30 seconds
    // allowed for stopping, so sitting the stall out anywhere would fail the test.
    Control("stall", {{"path", "/event-log-v2"}, {"ms", 600000}});
    client_->set_read_timeout(std::chrono::milliseconds(100));
    const auto stalled = Post("/event-log-v2", Envelope("u-1", "z_sdk_ads_data"));
    EXPECT_FALSE(stalled);
    EXPECT_EQ(stalled.error(), httplib::Error::Read);
    // The entry exists although the client gave up, which shows that recording does not wait for
    // the stall to end.
    const json record = Record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0]["fault"], "stall");
    // Only the next request stalls.
    EXPECT_EQ(Post("/event-log-v2", Envelope("u-2", "z_sdk_ads_data"))->status, 200);

    const auto start = Clock::now();
    // The first request's stall has most of its ten minutes left, so Stop has to return without
    // waiting for it.
    server_.Stop();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
}

}  // namespace
}  // namespace tools::devserver

// ctest-label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Endpoints.h"
#include "publisher_sdk/analytics/config/ZConfigRepo.h"
#include "publisher_sdk/analytics/config/ZorvanConfig.h"
#include "publisher_sdk/analytics/messages/ZRetentionLog.h"
#include "publisher_sdk/analytics/messages/ZSessionLog.h"
#include "publisher_sdk/analytics/sending/LogSendService.h"
#include "publisher_sdk/analytics/sending/SdkMessages.h"
#include "publisher_sdk/core/actions/ZActionPump.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/publisher_sdk/analytics/AnalyticsTestSupport.h"

namespace {

using namespace publisher_sdk;
using nlohmann::json;

/// The warehouse's batch path: records every message it takes (by uuid) and answers as told.
class Warehouse {
public:
    // The route is in place before the server starts, so no early batch can miss it.
    Warehouse() {
        server_.Routes().Post(
            "/batch/event-log-v2",
            [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
        server_.Start();
    }
    std::string Url() const { return server_.Url(""); }

    // A status other than 200 or a body that is not empty is sent back as it stands, and the batch
    // is then not recorded as accepted. The initial 200 with an empty body means a normal success.
    void Reply(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    /// The next batch waits in the server until Release().
    void HoldNext() {
        // Has to be called before the flush starts, since the handler looks at the flag once, when
        // the batch arrives.
        std::lock_guard lock(mutex_);
        hold_ = true;
    }
    // Returns once a batch is stuck in the handler. It has no timeout, so it needs HoldNext()
    // first and a flush running on another thread.
    void WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return held_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        // The flag changes under the lock, so the waiting handler cannot miss it between its check
        // and its sleep.
        hold_ = false;
        changed_.notify_all();
    }
    std::vector<std::string> Accepted() const {
        std::lock_guard lock(mutex_);
        return accepted_;
    }
    int Posts() const {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    json LastBody() const {
        std::lock_guard lock(mutex_);
        return lastBody_;
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        // A unique_lock, because the wait below must give up the mutex while the batch is held.
        // Otherwise Release() could not take it and both sides would block.
        std::unique_lock lock(mutex_);
        // Counted before the reply is chosen, so held and refused batches count as posts too.
        ++posts_;
        // Malformed input gives a discarded value here instead of an exception inside the handler.
        lastBody_ = json::parse(req.body, nullptr, false);
        if (hold_) {
            held_ = true;
            changed_.notify_all();
            changed_.wait(lock, [&] { return !hold_; });
            // Reset so that a later WaitUntilHeld() waits for a new batch and does not return
            // because of this one.
            held_ = false;
        }
        if (status_ == 200 && body_.empty()) {
            // The JSON is nested three deep. The body is an array of strings, each string is an
            // envelope, and the envelope's "data" is again JSON text, which holds the uuid.
            for (const auto& text : lastBody_) {
                accepted_.push_back(json::parse(
                    json::parse(text.get<std::string>())["data"].get<std::string>())["uuid"]);
            }
            // Reports one success whatever the batch size. A flush of three messages still empties
            // the queue after it, so what matters is a readable reply without errors.
            res.set_content(R"({"successCount":1,"failCount":0,"errors":[]})", "application/json");
            return;
        }
        res.status = status_;
        res.set_content(body_, "text/plain");
    }

    engine::testing::LocalHttpServer server_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int status_ = 200;
    std::string body_;
    bool hold_ = false;
    bool held_ = false;
    int posts_ = 0;
    json lastBody_;
    std::vector<std::string> accepted_;
};

class SendQueueTest : public ::testing::Test {
protected:
    void SetUp() override { Point(); }
    // Called again after each Relaunch(), so that the new run also posts to the local server.
    void Point() { engine::Endpoints::SetOverride("dwh", warehouse_.Url()); }
    // Sends one session message and returns its uuid, by which the tests follow it through the
    // queue, the file and the server.
    std::string Queue(int seconds = 1) {
        ZSessionLog message("normal", seconds, 0);
        message.Send();
        return message.uuid;
    }
    // The uuids in memory, in queue order. Compare with StoredUuids(), which reads the file and
    // can lag behind until a write has finished.
    std::vector<std::string> WaitingUuids() {
        std::vector<std::string> out;
        for (const auto& envelope : LogSendService::Instance().Waiting()) {
            out.push_back(json::parse(envelope.data)["uuid"]);
        }
        return out;
    }
    std::vector<std::string> StoredUuids() {
        std::vector<std::string> out;
        // If the file holds no queue this is a null value, which iterates as empty, so the result
        // is an empty list.
        for (const auto& envelope : launch_.StoredQueue()) {
            out.push_back(json::parse(envelope["data"].get<std::string>())["uuid"]);
        }
        return out;
    }
    // Saves a configuration that holds just this switch, then clears the typed cache so that the
    // next flush sees the new value.
    void SwitchSending(bool off) {
        ConfigResponse response;
        response.configs["zCoreAnalyticShouldNotSendLogToServer"] = off;
        ZConfigRepo::Save(response);
        ZorvanConfig::Cache().Clear();
    }

    // Declared before launch_ so that the server outlives the run that posts to it.
    Warehouse warehouse_;
    analytics_test::Launches launch_;
};

TEST_F(SendQueueTest, FlushPostsEverythingOnceAndEmptiesTheQueueAndItsFile) {
    const std::vector<std::string> sent = {Queue(), Queue(), Queue()};
    // The file is written in the background, so reading it without this wait could show an older
    // list.
    ASSERT_TRUE(LogSendService::Instance().AwaitWritten());
    EXPECT_EQ(StoredUuids(), sent);
    LogSendService::Instance().FlushQueue();
    EXPECT_EQ(warehouse_.Accepted(), sent);
    EXPECT_EQ(LogSendService::Instance().Count(), 0u);
    EXPECT_TRUE(StoredUuids().empty());
    // With nothing queued a flush must not post at all, so the count below stays at 1.
    LogSendService::Instance().FlushQueue();
    EXPECT_EQ(warehouse_.Posts(), 1);
}

TEST_F(SendQueueTest, MessagesQueuedOrDroppedDuringAFlushAreNeitherLostNorSentTwice) {
    std::vector<std::string> first;
    // Queues SizeLimit + 1 messages, because the loop includes the limit itself. All of them are
    // accepted later, so none is dropped yet, and the next message is the one that overflows the
    // queue.
    for (std::size_t i = 0; i <= LogSendService::SizeLimit; ++i) first.push_back(Queue());
    warehouse_.HoldNext();
    // The flush blocks until the server answers, so it needs its own thread while this one changes
    // the queue.
    std::thread flush([] { LogSendService::Instance().FlushQueue(); });
    // From here on the batch has left the queue service, so `late` cannot be part of it.
    warehouse_.WaitUntilHeld();
    // While the batch is in flight: an overflow drops the oldest, a stop saves, more arrive.
    engine::LogCapture log;
    const std::string late = Queue();
    ZGameObj::OnGameStop().Raise();
    warehouse_.Release();
    flush.join();
    EXPECT_TRUE(log.Contains("analytics queue full"));
    // The overflow dropped a message that was already on its way, so the server still gets the
    // complete batch.
    EXPECT_EQ(warehouse_.Accepted(), first);
    // The flush has to remove the messages it sent, not a number of entries from the front. The
    // overflow had already taken one of them, so removing SizeLimit + 1 entries would take `late`
    // as well.
    EXPECT_EQ(WaitingUuids(), std::vector<std::string>{late});
    EXPECT_EQ(StoredUuids(), std::vector<std::string>{late});
    LogSendService::Instance().FlushQueue();
    auto all = first;
    all.push_back(late);
    EXPECT_EQ(warehouse_.Accepted(), all);
}

TEST_F(SendQueueTest, QueueSurvivesAKillAndTheNextLaunchSendsIt) {
    const std::string a = Queue();
    const std::string b = Queue();
    ASSERT_TRUE(LogSendService::Instance().AwaitWritten());
    launch_.Relaunch();  // no stop: only what the writes after queueing left remains
    Point();
    EXPECT_EQ(WaitingUuids(), (std::vector<std::string>{a, b}));
    LogSendService::Instance().FlushQueue();
    EXPECT_EQ(warehouse_.Accepted(), (std::vector<std::string>{a, b}));
    // A second launch on the same file shows that the flush also removed the sent messages from
    // disk, so they are not sent again.
    launch_.Relaunch();
    Point();
    EXPECT_EQ(LogSendService::Instance().Count(), 0u);
}

TEST_F(SendQueueTest, ALaunchThatQueuesNothingStillSendsWhatThePastRunLeft) {
    const std::string a = Queue();
    // The stop saves the queue before it returns, so no wait is needed before the relaunch.
    ZGameObj::OnGameStop().Raise();
    launch_.Relaunch();
    Point();
    ZActionPump::Init();
    SdkMessages::Init();  // the start-up hook; nothing is queued in this run
    // The flush does not run inside this loop's own calls, so the loop keeps giving it frames. The
    // real-time limit turns a flush that does not come into a failed check instead of an endless
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (warehouse_.Accepted().empty() && std::chrono::steady_clock::now() < deadline) {
        launch_.rt().frame(0);
        std::this_thread::yield();
    }
    EXPECT_EQ(warehouse_.Accepted(), std::vector<std::string>{a});
}

TEST_F(SendQueueTest, MessagesFromSeveralThreadsReachTheFileInQueueOrderOnce) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this] {
            // Four threads with 20 messages each make the 80 expected below. The set of uuids has
            // the same size, so no message was queued twice.
            for (int i = 0; i < 20; ++i) Queue();
        });
    }
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(LogSendService::Instance().AwaitWritten());
    const auto waiting = WaitingUuids();
    EXPECT_EQ(waiting.size(), 80u);
    EXPECT_EQ(std::set<std::string>(waiting.begin(), waiting.end()).size(), 80u);
    // The last write carries the newest list, whichever write started first.
    EXPECT_EQ(StoredUuids(), waiting);
}

TEST_F(SendQueueTest, AfterTheStopAMessageIsInTheFileWhenTheCallReturns) {
    const std::string before = Queue();
    ZGameObj::OnGameStop().Raise();
    // Queued after the stop, when the process may end at any moment, so this call must write the
    // file itself and not leave it to the background.
    const std::string during = Queue();
    launch_.Relaunch();  // killed right away, nothing awaited
    Point();
    EXPECT_EQ(WaitingUuids(), (std::vector<std::string>{before, during}));
}

TEST_F(SendQueueTest, CountersCarriedByQueuedMessagesSurviveAKill) {
    Queue(10);
    ASSERT_TRUE(LogSendService::Instance().AwaitWritten());
    launch_.Relaunch();
    ZSessionLog next("normal", 5, 0);
    // The 10 seconds of the killed run plus 5 give 15. The total was saved along with the queued
    // message, so the two cannot disagree after a kill.
    EXPECT_EQ(next.modeTotalTime, 15);
    // The first message had id 0, and the numbering continues across the launch.
    EXPECT_EQ(next.apiId, 1);
}

TEST_F(SendQueueTest, FailedPostsKeepTheBatchAndUnreadableRepliesDropItAfterBoundedRetries) {
    const std::string a = Queue();
    warehouse_.Reply(500, "down");
    // A failed status keeps the batch however often it happens. These five do not count as
    // unreadable replies either, or the loop below would lose the message too early.
    for (int i = 0; i < 5; ++i) LogSendService::Instance().FlushQueue();
    EXPECT_EQ(WaitingUuids(), std::vector<std::string>{a});

    engine::LogCapture log;
    warehouse_.Reply(200, "\x02<html>garbage");
    // Starts at 1 and so runs MaxUnreadableReplies - 1 times, and the message must survive each of
    // them. The flush after the loop reaches the limit and drops it.
    for (int i = 1; i < LogSendService::MaxUnreadableReplies; ++i) {
        LogSendService::Instance().FlushQueue();
        EXPECT_EQ(WaitingUuids(), std::vector<std::string>{a}) << "after unreadable reply " << i;
    }
    LogSendService::Instance().FlushQueue();
    EXPECT_EQ(LogSendService::Instance().Count(), 0u);
    EXPECT_TRUE(log.Contains("dropped 1 analytics messages"));
    EXPECT_TRUE(StoredUuids().empty());
}

TEST_F(SendQueueTest, PerMessageErrorsAreLoggedAndTheBatchIsDone) {
    Queue();
    // The body is not empty, so the server returns it as given. The reply can be read, so its
    // error is logged and the message is not tried again.
    warehouse_.Reply(
        200, R"({"successCount":0,"failCount":1,"errors":[{"exception":"bad","data":"m1"}]})");
    engine::LogCapture log;
    LogSendService::Instance().FlushQueue();
    EXPECT_TRUE(log.Contains("m1 has been sent failed with the response of: bad"));
    EXPECT_EQ(LogSendService::Instance().Count(), 0u);
}

TEST_F(SendQueueTest, DoNotSendSwitchHoldsBatchesBack) {
    const std::string a = Queue();
    SwitchSending(true);
    LogSendService::Instance().FlushQueue();
    // The switch acts before anything goes out, and the message stays queued until sending is
    // allowed again.
    EXPECT_EQ(warehouse_.Posts(), 0);
    EXPECT_EQ(WaitingUuids(), std::vector<std::string>{a});
    SwitchSending(false);
    LogSendService::Instance().FlushQueue();
    EXPECT_EQ(warehouse_.Accepted(), std::vector<std::string>{a});
}

TEST_F(SendQueueTest, FlushRunsAtOnceThenEveryFifteenSecondsOfTheClock) {
    ZActionPump::Init();
    auto& rt = launch_.rt();
    // Moves clock and frames on in steps of half a second, so frames(14) takes 28 steps. Before
    // each step it waits for the flush to be back in the action queue, since a worker may still be
    // reading the clock.
    auto frames = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            analytics_test::WaitForFlushRequeued(LogSendService::Instance().flushing());
            rt.wallClock().AdvanceSeconds(0.5);
            rt.frame(0.5);
        }
    };
    auto settle = [&](int posts) {
        // The post runs on a worker; wait for it without moving the clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits for the empty queue as well as the post, because the server counts a post before
        // the flush has handled the reply.
        while ((warehouse_.Posts() < posts || LogSendService::Instance().Count() != 0) &&
               std::chrono::steady_clock::now() < deadline) {
            rt.frame(0);
            std::this_thread::yield();
        }
    };
    Queue();
    settle(1);
    EXPECT_EQ(warehouse_.Posts(), 1);
    Queue();
    frames(14);
    // Frames without any time give a flush that started too early the chance to reach the server
    // and be noticed.
    for (int i = 0; i < 50; ++i) rt.frame(0);
    EXPECT_EQ(warehouse_.Posts(), 1) << "flushed before 15 s";
    // 14 + 1.5 = 15.5 s since the first flush, just past the interval of 15 s.
    frames(1.5);
    settle(2);
    EXPECT_EQ(warehouse_.Posts(), 2);
    EXPECT_EQ(warehouse_.Accepted().size(), 2u);
}

}  // namespace

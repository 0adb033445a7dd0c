// ctest-label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/ThreadPool.h"
#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/core/actions/HttpRequest.h"
#include "publisher_sdk/core/actions/MainThreadAction.h"
#include "publisher_sdk/core/actions/UnitAction.h"
#include "publisher_sdk/core/actions/ZActionPump.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/concurrency/ZThreadService.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "publisher_sdk/core/host/ZSdkException.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/publisher_sdk/core/ScratchDataFolder.h"

namespace {

using namespace std::chrono_literals;
using publisher_sdk::SdkWorkers;

// Has no time limit, so it is only fit for flags that the other side is certain to set.
void WaitUntil(const std::atomic<bool>& flag) {
    while (!flag) std::this_thread::yield();
}

// Inside submitted work: returns once its runtime has begun to shut it down.
void WaitForShutdown() {
    while (!SdkWorkers::StopRequested()) std::this_thread::yield();
}

// Worker actions of a runtime that is going away: the runtime must not free their state
// under them, and must not wait forever for work that cannot finish.
class WorkerShutdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        publisher_sdk::ZThreadService::Init();
        publisher_sdk::ZActionPump::Init();
    }

    publisher_sdk::testing::ScratchDataFolder data_;
    // Held by pointer so that a test can destroy the runtime at a chosen moment with reset(). It
    // is declared after data_ and so destroyed before it, which keeps the scratch folder in place
    // during teardown.
    std::unique_ptr<engine::testing::TestRuntime> rt_ =
        std::make_unique<engine::testing::TestRuntime>();
};

TEST_F(WorkerShutdownTest, RunningActionFinishesBeforeTheRuntimeFreesItsState) {
    std::promise<void> running;
    std::atomic<bool> finished{false};
    auto action = std::make_shared<publisher_sdk::UnitAction<>>([&] {
        auto& pool = publisher_sdk::ZDataPool::Instance();
        // Signals only after the pool has been fetched, so the teardown starts while the action
        // already holds a reference to it.
        running.set_value();
        WaitForShutdown();
        // Mid-teardown: the pool it holds must still be there.
        pool.Save("late", 1);
        finished = true;
    });
    action->Schedule();
    rt_->frame();
    running.get_future().wait();
    // Blocks until the running action has returned. That is why finished can be checked right
    // after it without waiting.
    rt_.reset();
    EXPECT_TRUE(finished);
}

TEST_F(WorkerShutdownTest, WorkNotStartedWhenTheRuntimeGoesIsDropped) {
    // One blocking job for each worker fills the shared pool, so a further job can be accepted but
    // not started.
    const auto workers = static_cast<int>(engine::ThreadPool::Shared().WorkerCount());
    std::atomic<int> busy{0};
    for (int i = 0; i < workers; ++i) {
        ASSERT_TRUE(SdkWorkers::Submit([&] {
            ++busy;
            WaitForShutdown();
        }));
    }
    while (busy < workers) std::this_thread::yield();
    std::atomic<bool> lateRan{false};
    // Accepted and queued behind the blocked workers. They are freed only by the shutdown, so this
    // job gets its turn when the runtime is already going away.
    ASSERT_TRUE(SdkWorkers::Submit([&] { lateRan = true; }));
    rt_.reset();
    // The pool runs in order: once this is done, the late job has had its turn.
    engine::ThreadPool::Shared().Submit([] {}).wait();
    EXPECT_FALSE(lateRan);
}

TEST_F(WorkerShutdownTest, WorkerWaitingForTheMainThreadGivesUp) {
    std::promise<void> waiting;
    std::atomic<bool> gaveUp{false};
    ASSERT_TRUE(SdkWorkers::Submit([&] {
        auto back = std::make_shared<publisher_sdk::MainThreadAction<int>>([] { return 1; });
        std::optional<int> result;
        // Set just before the blocking call, so the shutdown may begin shortly before TryInvoke or
        // during it. Both cases must end in the exception.
        waiting.set_value();
        try {
            back->TryInvoke(result);
        } catch (const publisher_sdk::ZSdkException&) {
            gaveUp = true;
        }
    }));
    waiting.get_future().wait();
    rt_.reset();  // no frame will pump the main-thread queue again
    // reset() waits for the submitted job, so the flag is final here. A worker that kept waiting
    // for a frame would have blocked the reset.
    EXPECT_TRUE(gaveUp);
}

TEST_F(WorkerShutdownTest, WebCallInFlightIsCutShort) {
    engine::testing::LocalHttpServer server;
    std::atomic<bool> asked{false};
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    server.Routes().Get("/slow", [&, answered](const httplib::Request&, httplib::Response& res) {
        asked = true;
        // The handler holds its answer until the test lets it go, but for 10 seconds at most.
        answered.wait_for(10s);
        res.set_content("late", "text/plain");
    });
    server.Start();
    auto request = std::make_shared<publisher_sdk::HttpRequest>("GET", server.Url("/slow"));
    request->Schedule();
    rt_->frame();
    // The server has the request by now, so the shutdown meets a call that is waiting for its
    // answer and not one that has yet to start.
    WaitUntil(asked);
    const auto started = std::chrono::steady_clock::now();
    rt_.reset();
    // Half of the server's 10 seconds: a shutdown that waited for the reply instead of cutting the
    // call short would take longer than this.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_NE(request->ExceptionMessage().find("cancelled"), std::string::npos)
        << request->ExceptionMessage();
    // Frees the handler, which would otherwise keep waiting while the local server is being
    // destroyed.
    answer.set_value();
}

}  // namespace

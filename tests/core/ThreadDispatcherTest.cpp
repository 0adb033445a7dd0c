// ctest-label: threads
#include "core/ThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/TestRuntime.h"

namespace core {
namespace {

// Gives each test one registered dispatcher. Worker threads reach it through Instance, while the
// queued work runs on the test's own thread inside runtime.frame().
class ThreadDispatcherTest : public ::testing::Test {
protected:
    ThreadDispatcherTest() {
        auto& object = runtime.Create("dispatcher");
        dispatcher = object.AddComponent<ThreadDispatcher>().Get();
        // One frame passes here, so the first frame() in a test body is not the dispatcher's
        // first.
        runtime.frame();
    }
    engine::testing::TestRuntime runtime;
    ThreadDispatcher* dispatcher = nullptr;
    std::vector<std::string> ran;  // main thread only
};

TEST_F(ThreadDispatcherTest, ActionsFromABackgroundThreadRunNextFrameInOrder) {
    ASSERT_EQ(ThreadDispatcher::Instance(), dispatcher);
    std::thread worker([this] {
        ThreadDispatcher::Instance()->Enqueue([this] { ran.push_back("first"); });
        ThreadDispatcher::Instance()->Enqueue([this] { ran.push_back("second"); });
    });
    // Joining first makes sure both actions are queued, so an empty list afterwards proves that
    // Enqueue did not run them on the worker.
    worker.join();
    EXPECT_TRUE(ran.empty());
    runtime.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    // A second frame with nothing new queued shows that the drain removed what it ran; otherwise
    // the size would grow to 4.
    runtime.frame();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ThreadDispatcherTest, ManyThreadsLoseNothingAndKeepEachThreadsOrder) {
    constexpr int kThreads = 6, kEach = 200;
    // One list per worker, but the actions that fill them all run in the drain on this thread, so
    // no lock is needed. The lists must outlive the last frame() below.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> workers;
    // Holds the workers back until all six exist, so that they compete for the queue instead of
    // running one after another.
    std::atomic<bool> go{false};
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                // t and i are captured by value, because the loop has moved on by the time the
                // action runs.
                ThreadDispatcher::Instance()->Enqueue([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    go = true;
    // Drains run while the workers still queue.
    for (int f = 0; f < 5; ++f) runtime.frame();
    for (auto& w : workers) w.join();
    // The five frames above may end before the workers do. After the joins nothing more can be
    // queued, so this drain collects the rest of the 6 * 200 actions.
    runtime.frame();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach)) << t;
        // Order is checked within each thread only, since how the threads interleave is left to
        // the scheduler.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
    }
    EXPECT_EQ(ThreadDispatcher::PendingCount(), 0u);
}

TEST_F(ThreadDispatcherTest, WorkQueuedDuringADrainRunsInThatSameDrain) {
    dispatcher->Enqueue([this] {
        ran.push_back("outer");
        // Enqueue is called from inside a running action, so the drain must not hold a
        // non-recursive lock while it runs one.
        dispatcher->Enqueue([this] { ran.push_back("inner"); });
    });
    runtime.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(ThreadDispatcherTest, RoutinesStartInTheDrainAndContinueOnLaterFrames) {
    // The log is a parameter and not a capture: a coroutine keeps its parameters in its own frame,
    // while captures stay in the lambda object. The reference points at the fixture's list, which
    // outlives both steps.
    auto routine = [](std::vector<std::string>& log) -> engine::Routine {
        log.push_back("step 1");
        // Suspends until the next frame, which is why step 2 is missing after the first one.
        co_yield nullptr;
        log.push_back("step 2");
    };
    dispatcher->Enqueue(routine(ran));
    runtime.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"step 1"}));
    runtime.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"step 1", "step 2"}));
}

TEST_F(ThreadDispatcherTest, AFailingItemIsReportedAndNeitherLosesNorBlocksTheRest) {
    engine::LogCapture log;
    dispatcher->Enqueue([this] { ran.push_back("before"); });
    dispatcher->Enqueue([] { throw std::runtime_error("ad callback failed"); });
    dispatcher->Enqueue([this] { ran.push_back("after"); });
    runtime.frame();
    EXPECT_TRUE(log.Contains("ad callback failed"));
    // The lock was released: another thread can still queue, and it runs.
    std::thread worker(
        [this] { ThreadDispatcher::Instance()->Enqueue([this] { ran.push_back("next"); }); });
    worker.join();
    runtime.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after", "next"}));
}

TEST_F(ThreadDispatcherTest, WorkWaitsWhileTheDispatcherIsInactive) {
    dispatcher->gameObject().SetActive(false);
    // Queueing is still accepted while inactive; it is the drain that stops, so the action is kept
    // until the object is active again.
    dispatcher->Enqueue([this] { ran.push_back("later"); });
    runtime.frame();
    EXPECT_TRUE(ran.empty());
    dispatcher->gameObject().SetActive(true);
    runtime.frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"later"}));
}

TEST_F(ThreadDispatcherTest, ADuplicateIsDestroyedAndTheFirstStaysRegistered) {
    auto& second = runtime.Create("another dispatcher");
    // The empty handle shows that the duplicate is already gone when AddComponent returns.
    EXPECT_FALSE(second.AddComponent<ThreadDispatcher>());
    EXPECT_EQ(ThreadDispatcher::Instance(), dispatcher);
}

}  // namespace
}  // namespace core

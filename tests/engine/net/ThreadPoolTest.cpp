// ctest-label: threads
#include "engine/net/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Lets jobs wait for each other without sleeping; gives up after a while so that a pool
// with too few workers fails the test instead of hanging it.
class Gate {
public:
    // Arrivals are counted and never taken back, so a WaitFor() that starts after the last arrival
    // returns at once.
    void Arrive() {
        std::lock_guard lock(mutex_);
        ++arrived_;
        changed_.notify_all();
    }
    bool WaitFor(int count) {
        std::unique_lock lock(mutex_);
        // The predicate is checked again after each wake-up, so spurious ones do no harm. The
        // result is false if the count is still short after five seconds.
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return arrived_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
};

TEST(ThreadPoolTest, ShutdownRunsEveryQueuedJob) {
    std::atomic<int> ran{0};
    ThreadPool pool(3);
    for (int i = 0; i < 2000; ++i) pool.Submit([&] { ++ran; });
    pool.Shutdown();
    // The test waits on none of the futures, so the count reaches 2000 only if Shutdown() itself
    // waits for the queue to empty and the running jobs to end.
    EXPECT_EQ(ran.load(), 2000);
}

TEST(ThreadPoolTest, DestructorRunsEveryQueuedJob) {
    // Declared outside the block so that it outlives the pool, whose destructor still runs jobs
    // that use it.
    std::atomic<int> ran{0};
    {
        ThreadPool pool(1);
        for (int i = 0; i < 500; ++i) pool.Submit([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 500);
}

TEST(ThreadPoolTest, WorkersRunConcurrentlyOnDistinctThreads) {
    constexpr int kWorkers = 4;
    ThreadPool pool(kWorkers);
    EXPECT_EQ(pool.WorkerCount(), 4u);
    Gate allInside;
    std::mutex idsMutex;
    std::set<std::uint64_t> ids;
    std::atomic<int> onWorker{0};
    std::vector<std::future<void>> done;
    for (int i = 0; i < kWorkers; ++i) {
        done.push_back(pool.Submit([&] {
            {
                // The lock is released before the job waits at the gate. Holding it longer would
                // keep the other jobs from arriving, and the gate would time out.
                std::lock_guard lock(idsMutex);
                ids.insert(ThisThread::Id());
            }
            if (ThreadPool::IsWorkerThread()) ++onWorker;
            allInside.Arrive();
            // Only returns when every job is inside at once: needs four threads.
            EXPECT_TRUE(allInside.WaitFor(kWorkers));
        }));
    }
    // get() waits for each job, so ids can be read below without taking the mutex.
    for (auto& f : done) f.get();
    EXPECT_EQ(ids.size(), 4u);
    // The test's own thread must be absent, which shows that Submit() did not run a job inline.
    EXPECT_EQ(ids.count(ThisThread::Id()), 0u);
    EXPECT_EQ(onWorker.load(), kWorkers);
    EXPECT_FALSE(ThreadPool::IsWorkerThread());
}

TEST(ThreadPoolTest, ThrowingJobIsLoggedAndPoolKeepsWorking) {
    LogCapture log;
    ThreadPool pool(1);
    std::future<void> failed = pool.Submit([] { throw std::runtime_error("shaker broke"); });
    // An int does not derive from std::exception, so this takes the path that logs a "non-standard
    // exception".
    std::future<void> odd = pool.Submit([] { throw 42; });
    std::atomic<bool> ranAfter{false};
    // One worker serves all three jobs, so a throw that ended its thread would leave the remaining
    // work with nobody to run it.
    pool.Submit([&] { ranAfter = true; }).get();

    EXPECT_TRUE(ranAfter.load());
    EXPECT_THROW(failed.get(), std::runtime_error);
    EXPECT_THROW(odd.get(), int);
    EXPECT_TRUE(log.Contains("shaker broke"));
    EXPECT_TRUE(log.Contains("non-standard exception"));
}

TEST(ThreadPoolTest, SubmitAfterShutdownIsRefusedNotRun) {
    LogCapture log;
    ThreadPool pool(2);
    pool.Shutdown();
    std::atomic<bool> ran{false};
    std::future<void> refused = pool.Submit([&] { ran = true; });
    // A zero wait only asks whether the future is ready. The assertion stops the test before get()
    // could block on a refused job that never completes.
    ASSERT_EQ(refused.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_THROW(refused.get(), std::runtime_error);
    EXPECT_FALSE(ran.load());
    EXPECT_TRUE(log.Contains("after Shutdown"));
    pool.Shutdown();  // a second call is harmless
}

// Tells a refused job from an accepted one: refused means ready at once with a runtime_error.
// Pending and normally finished jobs both give false. get() uses up the future, so each one can be
// tested only once it is ready and only one time.
bool Refused(std::future<void>& job) {
    if (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    try {
        job.get();
        return false;
    } catch (const std::runtime_error&) {
        return true;
    }
}

TEST(ThreadPoolTest, JobsMaySubmitFollowUpWorkWhileDraining) {
    LogCapture log;
    std::atomic<int> ran{0};
    ThreadPool pool(2);
    Gate draining;
    pool.Submit([&] {
        // Occupies one worker until the gate opens, so Shutdown() cannot complete while the test
        // is still probing.
        ASSERT_TRUE(draining.WaitFor(1));
        pool.Submit([&] { ++ran; });
    });
    // Shutdown() blocks until the waiting job is finished, so it needs its own thread while this
    // one goes on to open the gate.
    std::thread closer([&] { pool.Shutdown(); });
    // Outside work is refused once the pool drains: only then may the job submit.
    for (;;) {
        // Probes accepted before the shutdown takes hold are empty jobs and leave ran untouched.
        std::future<void> probe = pool.Submit([] {});
        if (Refused(probe)) break;
        ThisThread::Yield();
    }
    draining.Arrive();
    closer.join();
    // The follow-up came from a worker during draining, so it had to be accepted, and run, before
    // Shutdown() returned.
    EXPECT_EQ(ran.load(), 1);
}

TEST(ThreadPoolTest, ZeroWorkersStillRunsWork) {
    LogCapture log;
    ThreadPool pool(0);
    EXPECT_EQ(pool.WorkerCount(), 1u);
    EXPECT_TRUE(log.Contains("worker count of 0"));
    std::atomic<bool> ran{false};
    pool.Submit([&] { ran = true; }).get();
    EXPECT_TRUE(ran.load());
}

TEST(ThreadPoolTest, SharedPoolHasDefaultWorkerCount) {
    EXPECT_EQ(&ThreadPool::Shared(), &ThreadPool::Shared());
    EXPECT_EQ(ThreadPool::Shared().WorkerCount(), ThreadPool::DefaultWorkerCount());
    EXPECT_GE(ThreadPool::DefaultWorkerCount(), 2u);
    EXPECT_LE(ThreadPool::DefaultWorkerCount(), 8u);
    std::atomic<bool> ran{false};
    ThreadPool::Shared().Submit([&] { ran = ThreadPool::IsWorkerThread(); }).get();
    EXPECT_TRUE(ran.load());
}

TEST(ThisThreadTest, IdIsStablePerThreadAndDistinctAcrossThreads) {
    const std::uint64_t mine = ThisThread::Id();
    EXPECT_EQ(ThisThread::Id(), mine);
    std::uint64_t other = 0;
    // join() makes the plain variable readable here without a lock. Its starting value of 0 would
    // reveal an id that was never stored.
    std::thread([&] { other = ThisThread::Id(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, mine);
}

}  // namespace
}  // namespace engine

#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace ThisThread {

/// Small, stable number for the calling thread (1 for the first thread that asks), for logs.
std::uint64_t Id();
void Yield();

}  // namespace ThisThread

/// Fixed set of worker threads running submitted jobs in submission order.
class ThreadPool {
public:
    /// Hardware concurrency clamped to 2..8.
    static std::size_t DefaultWorkerCount();

    /// A count of 0 is raised to 1 (with a warning) so that submitted work always runs.
    explicit ThreadPool(std::size_t workerCount = DefaultWorkerCount());
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    /// The future becomes ready when the job has run. A job that throws is logged and its
    /// exception is also stored in the future; dropping the future is fine. Submitting after
    /// Shutdown logs a warning, does not run the job and returns a future holding an error.
    std::future<void> Submit(std::function<void()> job);

    /// Runs everything already queued, then joins the workers. Idempotent. Jobs running on
    /// this pool may still submit follow-up work while it drains. Called from one of this
    /// pool's own workers it only stops intake (a thread cannot join itself).
    void Shutdown();

    std::size_t WorkerCount() const { return workers_.size(); }

    /// Process-wide pool, created on first use. Shut it down before main returns: drained
    /// during static destruction, its jobs could meet already destroyed objects.
    static ThreadPool& Shared();

    /// True on a worker of any ThreadPool.
    static bool IsWorkerThread();

private:
    struct Job {
        std::function<void()> work;
        std::promise<void> done;
    };

    void WorkerLoop();
    static void Run(Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::mutex joinMutex_;
    std::vector<std::thread> workers_;
};

}  // namespace engine

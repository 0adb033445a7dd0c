/*
 * Runs jobs on a fixed set of threads fed from one queue. Submit pairs a job with a promise and
 * queues it, WorkerLoop takes jobs from the front, and Run executes them and settles the promise.
 * The queue and the stop flag share mutex_, while a thread-local pointer tells a thread which pool
 * it works for. Shutdown closes intake to outsiders, lets the queue drain and then joins.
 */
#include "engine/net/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

thread_local const ThreadPool* currentPool = nullptr;

}  // namespace

std::uint64_t ThisThread::Id() {
    static std::atomic<std::uint64_t> next{1};
    // Initialised once per thread, on its first call; relaxed order is enough because the numbers
    // only need to be unique.
    thread_local const std::uint64_t id = next.fetch_add(1, std::memory_order_relaxed);
    return id;
}

void ThisThread::Yield() {
    std::this_thread::yield();
}

std::size_t ThreadPool::DefaultWorkerCount() {
    const std::size_t hardware = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which gives 2 here; 4 stays 4
    // and 16 becomes 8.
    return std::clamp<std::size_t>(hardware, 2, 8);
}

ThreadPool::ThreadPool(std::size_t workerCount) {
    if (workerCount == 0) {
        Log::Warning("ThreadPool: a worker count of 0 was requested; using 1");
        workerCount = 1;
    }
    workers_.reserve(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
}

ThreadPool::~ThreadPool() {
    Shutdown();
}

std::future<void> ThreadPool::Submit(std::function<void()> job) {
    Job entry{std::move(job), {}};
    std::future<void> result = entry.done.get_future();
    if (!entry.work) {
        Log::Warning("ThreadPool: an empty job was submitted; ignoring it");
        entry.done.set_value();
        return result;
    }
    {
        // The stop check and the push share one lock, so the workers cannot drain and exit between
        // them.
        std::lock_guard lock(mutex_);
        // Own workers may still add follow-up work while draining: they are alive to run it.
        if (!stopping_ || currentPool == this) {
            queue_.push_back(std::move(entry));
            wake_.notify_one();
            return result;
        }
    }
    Log::Warning("ThreadPool: a job was submitted after Shutdown; it will not run");
    entry.done.set_exception(
        std::make_exception_ptr(std::runtime_error("thread pool is shut down")));
    return result;
}

void ThreadPool::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (currentPool == this) {
        Log::Warning("ThreadPool: Shutdown called from its own worker; not joining");
        return;
    }
    // Makes concurrent Shutdown calls take turns; a later one finds the threads no longer
    // joinable. mutex_ is already released, since the workers need it to drain the queue.
    std::lock_guard joinLock(joinMutex_);
    for (auto& worker : workers_) {
        if (worker.joinable()) worker.join();
    }
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

bool ThreadPool::IsWorkerThread() {
    return currentPool != nullptr;
}

void ThreadPool::WorkerLoop() {
    currentPool = this;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Waking with an empty queue means stopping_ is set; while jobs remain, the loop goes
            // on even when stopping.
            if (queue_.empty()) break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so other workers can take jobs and this job can call Submit.
        Run(job);
    }
    currentPool = nullptr;
}

void ThreadPool::Run(Job& job) {
    // An exception leaving a thread function would terminate the process, so it goes into the
    // promise instead.
    try {
        job.work();
        job.done.set_value();
    } catch (const std::exception& e) {
        Log::Error(std::string("ThreadPool: a job threw: ") + e.what());
        job.done.set_exception(std::current_exception());
    } catch (...) {
        Log::Error("ThreadPool: a job threw a non-standard exception");
        job.done.set_exception(std::current_exception());
    }
}

}  // namespace engine

#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Signal.h"

namespace platform {

/// The thread on which the simulated vendor SDKs call back, as the real ones call back on
/// threads of their own. A reply with latency waits for that much real time, counted by the
/// runtime's frames, so tests move it with frame(dt) like any other timing. One per runtime;
/// make it on the main thread (the first Get() registers its frame tick).
class VendorWorker {
public:
    using Job = std::function<void()>;

    static VendorWorker& Get();

    VendorWorker();
    ~VendorWorker();
    VendorWorker(const VendorWorker&) = delete;
    VendorWorker& operator=(const VendorWorker&) = delete;

    /// Any thread: runs `job` on the vendor thread, in posting order.
    void Post(Job job);
    /// Any thread: after `seconds` of real time, `onMain` runs in a frame on the main thread (a
    /// form closing, a value the vendor stores), then `job` is posted.
    void PostAfter(double seconds, Job job, Job onMain = {});

    /// Blocks until the vendor thread has run everything posted so far (delayed replies that
    /// are not due yet do not count). For tests and shutdown; never from the vendor thread.
    void WaitIdle();
    /// Replies still waiting for their latency.
    std::size_t Delayed() const;
    bool OnVendorThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    /// Main thread: counts real time down and releases the replies that are due.
    void Tick(double realDt);

private:
    struct Pending {
        double remaining;
        Job job;
        Job onMain;
    };

    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Pending> delayed_;
    bool running_ = false;
    bool stopping_ = false;
    engine::Connection tick_;
    std::thread thread_;
};

}  // namespace platform

/*
 * Runs posted jobs one at a time on a thread of its own and holds delayed ones until enough frame
 * time has passed. Post fills a queue that Loop drains; PostAfter parks a reply in delayed_, where
 * Tick counts it down, runs its onMain part and hands its job to Post. One mutex guards the queue,
 * the delayed list and the flags, and no callback runs while it is held, so a job may itself post.
 */
#include "platform/vendor/VendorWorker.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"

namespace platform {

namespace {

void RunGuarded(const VendorWorker::Job& job) {
    if (!job) return;
    // A failing callback must not take the vendor thread (and every later reply) with it.
    try {
        job();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("vendor callback failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("vendor callback failed");
    }
}

}  // namespace

VendorWorker& VendorWorker::Get() {
    return engine::Service<VendorWorker>();
}

VendorWorker::VendorWorker() {
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        tick_ =
            runtime->phases().Add(engine::FramePhase::Update, "vendor replies", [runtime](float) {
                if (auto* self = runtime->services().Find<VendorWorker>()) {
                    self->Tick(runtime->clock().unscaledDeltaTime);
                }
            });
    }
    thread_ = std::thread([this] { Loop(); });
}

VendorWorker::~VendorWorker() {
    tick_ = {};
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Delayed replies are dropped, but jobs already queued still run, because Loop leaves only
        // on an empty queue and join waits for it.
        delayed_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void VendorWorker::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void VendorWorker::PostAfter(double seconds, Job job, Job onMain) {
    // A reply with an onMain part takes the delayed path even at zero seconds, since that part has
    // to run inside Tick.
    if (seconds <= 0 && !onMain) {
        Post(std::move(job));
        return;
    }
    std::lock_guard lock(mutex_);
    if (!stopping_) delayed_.push_back({seconds, std::move(job), std::move(onMain)});
}

void VendorWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    // running_ covers the job already taken off the queue but not yet finished.
    idle_.wait(lock, [this] { return (queue_.empty() && !running_) || stopping_; });
}

std::size_t VendorWorker::Delayed() const {
    std::lock_guard lock(mutex_);
    return delayed_.size();
}

void VendorWorker::Tick(double realDt) {
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex_);
        for (auto it = delayed_.begin(); it != delayed_.end();) {
            it->remaining -= realDt;
            // The tolerance absorbs rounding: 1 s less ten frames of 0.1 s leaves about 1e-16,
            // which must count as due.
            if (it->remaining <= 1e-9) {
                due.push_back(std::move(*it));
                it = delayed_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Runs after the lock is released, because Post locks the same non-recursive mutex.
    for (auto& reply : due) {
        RunGuarded(reply.onMain);
        Post(std::move(reply.job));
    }
}

void VendorWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !queue_.empty() || stopping_; });
        if (queue_.empty()) break;  // stopping, and everything posted has run
        Job job = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        RunGuarded(job);
        lock.lock();
        running_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace platform

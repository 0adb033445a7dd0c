/*
 * Runs SDK jobs on the shared thread pool and ties each one to the runtime that submitted it. A
 * job carries a shared gate, enters it before its work and leaves it afterwards. Tearing down the
 * runtime closes the gate, which turns away jobs that have not entered, then waits for those
 * inside. A thread-local pointer to the gate lets code deep inside a job ask whether it should
 * stop.
 */
#include "publisher_sdk/core/concurrency/SdkWorkers.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Service.h"
#include "engine/net/ThreadPool.h"

namespace publisher_sdk {

namespace {

// Shared by the runtime and its jobs, so a job that starts late still finds it.
struct Gate {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    // Atomic because Submit and StopRequested read it without taking the mutex.
    std::atomic<bool> closed{false};

    bool Enter() {
        std::lock_guard lock(mutex);
        // Tested under the mutex that CloseAndWait holds to set it, so a job is either counted
        // before the wait begins or refused.
        if (closed) return false;
        ++running;
        return true;
    }
    void Leave() {
        std::lock_guard lock(mutex);
        if (--running == 0) idle.notify_all();
    }
    void CloseAndWait(int own) {
        std::unique_lock lock(mutex);
        closed = true;
        idle.wait(lock, [&] { return running <= own; });
    }
};

thread_local Gate* currentGate = nullptr;

// The fallback when nothing attached: the table entry waits when it is destroyed, although
// entries made after it may be gone by then.
struct WorkerState {
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    bool attached = false;
    ~WorkerState() { gate->CloseAndWait(currentGate == gate.get() ? 1 : 0); }
};

// Systems go after the scenes and before the services.
class WorkerDrain : public engine::RuntimeSystem {
public:
    explicit WorkerDrain(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
    ~WorkerDrain() override { gate_->CloseAndWait(currentGate == gate_.get() ? 1 : 0); }

private:
    std::shared_ptr<Gate> gate_;
};

// Nothing thrown by the job may get past here: the caller would skip Leave, and the count would
// never come down.
void RunGuarded(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Zorvan: worker job failed: ") + e.what());
    } catch (...) {
        engine::Log::Warning("Zorvan: worker job failed");
    }
}

}  // namespace

bool SdkWorkers::Submit(std::function<void()> job) {
    std::shared_ptr<Gate> gate = engine::Service<WorkerState>().gate;
    // Only an early exit. The gate may still close while the job is queued, so true means queued,
    // not that the job will run.
    if (gate->closed) return false;
    engine::ThreadPool::Shared().Submit([gate, job = std::move(job)] {
        if (!gate->Enter()) return;
        Gate* outer = std::exchange(currentGate, gate.get());
        RunGuarded(job);
        // Restored before Leave, so the pool thread keeps no pointer to a gate that may be freed
        // once this job is gone.
        currentGate = outer;
        gate->Leave();
    });
    return true;
}

bool SdkWorkers::StopRequested() {
    return currentGate != nullptr && currentGate->closed.load();
}

void SdkWorkers::Attach() {
    WorkerState& state = engine::Service<WorkerState>();
    if (state.attached) return;
    state.attached = true;
    engine::Runtime::Get().AddSystem(std::make_unique<WorkerDrain>(state.gate));
}

int SdkWorkers::Running() {
    const WorkerState* state = engine::FindService<WorkerState>();
    if (state == nullptr) return 0;
    std::lock_guard lock(state->gate->mutex);
    return state->gate->running;
}

}  // namespace publisher_sdk

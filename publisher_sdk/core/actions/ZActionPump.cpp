/*
 * Takes actions from the queue on frame updates and passes the ready ones to the workers. Init
 * connects PumpOne to the host object's update once; PumpOne then drops, requeues or submits a
 * single action per call.
 */
#include "publisher_sdk/core/actions/ZActionPump.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "publisher_sdk/core/actions/ZAction.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/host/ZGameObj.h"

namespace publisher_sdk {

namespace {
struct PumpState {
    std::mutex mutex;
    engine::Connection connection;
    bool running = false;
};
}  // namespace

void ZActionPump::Init() {
    PumpState& state = engine::Service<PumpState>();
    ZGameObj::Instance();
    std::lock_guard lock(state.mutex);
    // Under the lock, so two callers cannot both connect and pump twice per frame.
    if (state.running) return;
    state.running = true;
    state.connection = ZGameObj::OnUpdate().Add([] { PumpOne(); });
}

void ZActionPump::PumpOne() {
    auto next = ZAction::ActionQueue().TryDequeue();
    if (!next || !*next) return;
    std::shared_ptr<ZAction> action = *next;
    bool ready = false;
    try {
        if (action->IsCancelled()) return;
        ready = action->CanInvoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Zorvan: action check failed, dropped: ") + e.what());
        // The action has already left the queue, so returning drops it for good.
        return;
    }
    if (!ready) {
        // Going to the tail lets others pass: with three waiting actions, each is checked every
        // third frame.
        ZAction::ActionQueue().Enqueue(std::move(action));
        return;
    }
    // The lambda's copy of the shared_ptr keeps the action alive until the worker has run it.
    SdkWorkers::Submit([action] {
        try {
            action->Invoke();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Zorvan: action failed: ") + e.what());
        }
    });
}

}  // namespace publisher_sdk

/*
 * Takes at most one action off the shared queue per game update, then submits it to the worker
 * pool, requeues it, or drops it if its check throws. CanInvoke therefore runs on the updating
 * thread and Invoke on a pool thread. One mutex guards the connection and the running flag.
 */
#include "publisher_sdk/core/ZActionPump.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/net/ThreadPool.h"
#include "publisher_sdk/core/ZAction.h"
#include "publisher_sdk/core/ZGameObj.h"

namespace publisher_sdk {

namespace {

std::mutex& PumpMutex() {
    static std::mutex mutex;
    return mutex;
}
engine::Connection& PumpConnection() {
    static engine::Connection connection;
    return connection;
}
bool& Running() {
    static bool running = false;
    return running;
}

}  // namespace

void ZActionPump::Init() {
    std::lock_guard lock(PumpMutex());
    if (Running()) return;
    Running() = true;
    PumpConnection() = ZGameObj::OnUpdate().Add([] { PumpOne(); });
}

void ZActionPump::Shutdown() {
    std::lock_guard lock(PumpMutex());
    PumpConnection().Disconnect();
    // Cleared so that a later Init subscribes again.
    Running() = false;
}

void ZActionPump::PumpOne() {
    auto next = ZAction::ActionQueue().TryDequeue();
    if (!next || !*next) return;
    std::shared_ptr<ZAction> action = *next;
    bool ready = false;
    try {
        ready = action->CanInvoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Zorvan: action check failed, dropped: ") + e.what());
        return;
    }
    if (!ready) {
        // Going to the tail keeps a waiting action from blocking those behind it; with 10 waiting
        // actions, each is checked about every tenth update.
        ZAction::ActionQueue().Enqueue(std::move(action));
        return;
    }
    // The captured shared_ptr keeps the action alive until Invoke returns, even if its creator has
    // let go of it.
    engine::ThreadPool::Shared().Submit([action] {
        try {
            action->Invoke();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Zorvan: action failed: ") + e.what());
        }
    });
}

}  // namespace publisher_sdk

/*
 * Remembers which thread is the main one and runs queued actions on it. Init records the calling
 * thread and hooks PumpOne to the host object's update signal, so each update takes one action
 * from the shared queue. All state sits in one engine service.
 */
#include "publisher_sdk/core/concurrency/ZThreadService.h"

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "publisher_sdk/core/host/ZGameObj.h"

namespace publisher_sdk {

namespace {

struct ThreadState {
    // A default-constructed id stands for "no main thread recorded".
    std::atomic<std::thread::id> mainThread{std::thread::id()};
    ZActionQueue mainThreadActions;
    std::mutex pumpMutex;
    engine::Connection pump;
};

ThreadState& SharedThreadState() {
    return engine::Service<ThreadState>();
}

}  // namespace

void ZThreadService::Init() {
    ThreadState& state = SharedThreadState();
    state.mainThread = std::this_thread::get_id();
    ZGameObj::Instance();
    std::lock_guard lock(state.pumpMutex);
    state.pump = ZGameObj::OnUpdate().Add([] { PumpOne(); });
}

std::optional<std::thread::id> ZThreadService::MainThreadId() {
    const ThreadState* state = engine::FindService<ThreadState>();
    // Loaded once, so the id that is tested is also the one returned even if another thread
    // changes it.
    const auto id = state != nullptr ? state->mainThread.load() : std::thread::id();
    if (id == std::thread::id()) return std::nullopt;
    return id;
}

void ZThreadService::SetMainThreadId(std::optional<std::thread::id> id) {
    SharedThreadState().mainThread = id.value_or(std::thread::id());
}

bool ZThreadService::IsMainThread() {
    const auto id = MainThreadId();
    // With no id recorded this is false on every thread.
    return id && *id == std::this_thread::get_id();
}

ZActionQueue& ZThreadService::MainThreadActions() {
    return SharedThreadState().mainThreadActions;
}

void ZThreadService::PumpOne() {
    auto action = MainThreadActions().TryDequeue();
    // An empty queue and a null action both end the call quietly.
    if (!action || !*action) return;
    try {
        (*action)->Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Zorvan: main-thread action failed: ") + e.what());
    }
}

void ZThreadService::OnPreContinue() {
    SharedThreadState().mainThread = std::this_thread::get_id();
}

}  // namespace publisher_sdk

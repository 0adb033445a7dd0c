/*
 * Remembers which thread is the main one and runs queued actions on the thread that raises the
 * game update. Init must be called on the main thread, since it records its caller, and a continue
 * records it afresh.
 */
#include "publisher_sdk/core/ZThreadService.h"

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "publisher_sdk/core/ZGameObj.h"

namespace publisher_sdk {

namespace {

// A default id belongs to no running thread and stands for "not known".
std::atomic<std::thread::id> mainThread{std::thread::id()};

std::mutex& PumpMutex() {
    static std::mutex mutex;
    return mutex;
}
engine::Connection& PumpConnection() {
    static engine::Connection connection;
    return connection;
}

}  // namespace

void ZThreadService::Init() {
    mainThread = std::this_thread::get_id();
    std::lock_guard lock(PumpMutex());
    PumpConnection() = ZGameObj::OnUpdate().Add([] { PumpOne(); });
}

void ZThreadService::Shutdown() {
    std::lock_guard lock(PumpMutex());
    PumpConnection().Disconnect();
    mainThread = std::thread::id();
}

std::optional<std::thread::id> ZThreadService::MainThreadId() {
    const auto id = mainThread.load();
    if (id == std::thread::id()) return std::nullopt;
    return id;
}

void ZThreadService::SetMainThreadId(std::optional<std::thread::id> id) {
    mainThread = id.value_or(std::thread::id());
}

bool ZThreadService::IsMainThread() {
    const auto id = mainThread.load();
    // Until an id is recorded, this is false on every thread.
    return id != std::thread::id() && id == std::this_thread::get_id();
}

ZActionQueue& ZThreadService::MainThreadActions() {
    static ZActionQueue queue;
    return queue;
}

// Runs one action per update, so three queued actions take three updates. Invoke is called without
// asking CanInvoke.
void ZThreadService::PumpOne() {
    auto action = MainThreadActions().TryDequeue();
    if (!action || !*action) return;
    try {
        (*action)->Invoke();
    } catch (const std::exception& e) {
        // Logged here so that a failing action does not throw into the update event.
        engine::Log::Error(std::string("Zorvan: main-thread action failed: ") + e.what());
    }
}

void ZThreadService::OnPreContinue() {
    mainThread = std::this_thread::get_id();
}

}  // namespace publisher_sdk

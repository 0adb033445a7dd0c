/*
 * Hands each message and its level to a single observer held as a service of the current runtime,
 * and drops it when there is none. The logging methods share Emit, which only looks the holder up;
 * SetObserver is what creates it.
 */
#include "core/HLog.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Service.h"

namespace core {

namespace {

struct Watcher {
    HLog::Observer observer;
};

void Emit(std::string_view level, std::string_view message) {
    Watcher* watcher = engine::FindService<Watcher>();
    // A detached observer leaves its holder behind with an empty function, and calling that would
    // throw, so both are tested.
    if (watcher == nullptr || !watcher->observer) return;
    // A copy: the observer may replace itself.
    HLog::Observer observer = watcher->observer;
    observer(level, std::string(message));
}

}  // namespace

void HLog::Log(std::string_view message) {
    Emit("info", message);
}
void HLog::LogWarning(std::string_view message) {
    Emit("warning", message);
}
void HLog::LogError(std::string_view message) {
    Emit("error", message);
}

HLog::Observer HLog::SetObserver(Observer observer) {
    if (engine::Runtime::Current() == nullptr) {
        engine::Log::Error("HLog: an observer needs a runtime to belong to; none was attached");
        return {};
    }
    Watcher& watcher = engine::Service<Watcher>();
    return std::exchange(watcher.observer, std::move(observer));
}

}  // namespace core

/*
 * Measures each stretch of play in seconds and hands it to the registered sender when the game
 * stops. Init starts the clock and subscribes to the stop and continue events. A continue restarts
 * the stretch, so time spent stopped is left out, while the session start stays as Init set it.
 */
#include "publisher_sdk/core/PlayTimeCheckService.h"

#include <atomic>
#include <mutex>

#include "engine/core/Signal.h"
#include "publisher_sdk/core/ZGameObj.h"
#include "publisher_sdk/core/ZTime.h"

namespace publisher_sdk {

namespace {

std::atomic<std::int64_t> startTime{0};
std::atomic<std::int64_t> sessionStart{0};

struct Hooks {
    std::mutex mutex;
    PlayTimeCheckService::Sender sender;
    engine::Connection stop;
    engine::Connection resume;
};
Hooks& State() {
    static Hooks hooks;
    return hooks;
}

void OnStop() {
    PlayTimeCheckService::Sender sender;
    {
        // Copied under the lock but called after its release, so a sender may call SetSender
        // without deadlocking.
        std::lock_guard lock(State().mutex);
        sender = State().sender;
    }
    // Started at 1000 and stopped at 1090, this sends 90; after a continue at 1200 the next
    // stretch counts from 1200.
    if (sender) sender(ZTime::CurrentTimeSec() - startTime.load());
}

}  // namespace

void PlayTimeCheckService::SetSender(Sender sender) {
    std::lock_guard lock(State().mutex);
    State().sender = std::move(sender);
}

void PlayTimeCheckService::Init() {
    const auto now = ZTime::CurrentTimeSec();
    startTime = now;
    sessionStart = now;
    std::lock_guard lock(State().mutex);
    State().stop = ZGameObj::OnGameStop().Add(OnStop);
    State().resume = ZGameObj::OnGameContinue().Add([] { startTime = ZTime::CurrentTimeSec(); });
}

void PlayTimeCheckService::Shutdown() {
    std::lock_guard lock(State().mutex);
    State().stop.Disconnect();
    State().resume.Disconnect();
}

std::int64_t PlayTimeCheckService::SessionStartTime() {
    return sessionStart.load();
}

}  // namespace publisher_sdk

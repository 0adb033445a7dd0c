/*
 * Reports how many seconds passed between the latest start or continue and each stop. Init stamps
 * both times and connects to the host object's signals; a continue moves only startTime, while
 * sessionStart keeps the time of Init.
 */
#include "publisher_sdk/core/data/PlayTimeCheckService.h"

#include <atomic>
#include <mutex>

#include "engine/core/Service.h"
#include "engine/core/Signal.h"
#include "publisher_sdk/core/data/ZTime.h"
#include "publisher_sdk/core/host/ZGameObj.h"

namespace publisher_sdk {

namespace {

struct PlayTime {
    std::atomic<std::int64_t> startTime{0};
    std::atomic<std::int64_t> sessionStart{0};
    std::mutex mutex;
    PlayTimeCheckService::Sender sender;
    engine::Connection stop;
    engine::Connection resume;
};
PlayTime& PlayTimeState() {
    return engine::Service<PlayTime>();
}

// Started at 1000 and stopped at 1060, it sends 60; continued at 1100 and stopped at 1130, it
// sends 30. The sender is copied under the lock and called outside it, so it may itself call
// SetSender without deadlock.
void OnStop() {
    PlayTimeCheckService::Sender sender;
    {
        std::lock_guard lock(PlayTimeState().mutex);
        sender = PlayTimeState().sender;
    }
    if (sender) sender(ZTime::CurrentTimeSec() - PlayTimeState().startTime.load());
}

}  // namespace

void PlayTimeCheckService::SetSender(Sender sender) {
    std::lock_guard lock(PlayTimeState().mutex);
    PlayTimeState().sender = std::move(sender);
}

void PlayTimeCheckService::Init() {
    PlayTime& state = PlayTimeState();
    const auto now = ZTime::CurrentTimeSec();
    state.startTime = now;
    state.sessionStart = now;
    ZGameObj::Instance();
    std::lock_guard lock(state.mutex);
    state.stop = ZGameObj::OnGameStop().Add(OnStop);
    state.resume =
        ZGameObj::OnGameContinue().Add([] { PlayTimeState().startTime = ZTime::CurrentTimeSec(); });
}

std::int64_t PlayTimeCheckService::SessionStartTime() {
    const PlayTime* state = engine::FindService<PlayTime>();
    return state != nullptr ? state->sessionStart.load() : 0;
}

}  // namespace publisher_sdk

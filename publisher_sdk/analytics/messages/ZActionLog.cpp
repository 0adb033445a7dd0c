/*
 * Builds a message for each move between actions from state that all instances share. Constructing
 * a ZActionLog is itself the move: it reads the previous action and time, then stores its own in
 * their place, so the order of construction matters and a message that is never sent still counts.
 * The first construction also subscribes to the game's stop and continue signals. One mutex guards
 * the state.
 */
#include "publisher_sdk/analytics/messages/ZActionLog.h"

#include <mutex>

#include "engine/core/Service.h"
#include "engine/core/Signal.h"
#include "publisher_sdk/analytics/config/AnalyticConfig.h"
#include "publisher_sdk/analytics/messages/Uuid.h"
#include "publisher_sdk/core/data/PlayTimeCheckService.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/data/ZTime.h"
#include "publisher_sdk/core/host/ZGameObj.h"

namespace publisher_sdk {

namespace {

struct ActionLogState {
    std::mutex mutex;
    std::string sessionGuid = Uuid::New();
    std::string lastAction = "GameStart";
    std::int64_t lastActionTime = -1;
    engine::Connection onStop;
    engine::Connection onContinue;
    bool subscribed = false;
};

ActionLogState& SharedActionLogState() {
    return engine::Service<ActionLogState>();
}

// The stop message may be the last thing this run does: it goes to the stored queue, which
// the next launch sends if this one cannot.
struct StopLog : ZActionLog {
    StopLog() : ZActionLog("GameStop") {}
    // Goes past Send, so the action-log switch does not hold this message back.
    void Queue() const { Enqueue(); }
};

// Call with the state's mutex held. The handlers build a ZActionLog, which takes the same mutex,
// so they must not run inside this call.
void SubscribeOnce(ActionLogState& state) {
    if (state.subscribed) return;
    state.subscribed = true;
    state.onStop = ZGameObj::OnGameStop().Add([] { StopLog().Queue(); });
    state.onContinue = ZGameObj::OnGameContinue().Add([] { ZActionLog("GameContinue").Send(); });
}

}  // namespace

ZActionLog::ZActionLog(const std::string& actionName) : BaseZorvanLog("ZActionLog") {
    ActionLogState& state = SharedActionLogState();
    std::lock_guard lock(state.mutex);
    SubscribeOnce(state);
    sessionUid = state.sessionGuid;
    // With a SessionStartTime of 1000 and a first action at 1012, aFrom is GameStart and aTime is
    // 12; a second action at 1030 gets 18.
    if (state.lastActionTime == -1) state.lastActionTime = PlayTimeCheckService::SessionStartTime();
    const std::int64_t now = ZTime::CurrentTimeSec();
    aFrom = state.lastAction;
    aTo = actionName;
    aTime = static_cast<int>(now - state.lastActionTime);
    sessionId = ZPlayerInfoRepo::SessionId();
    state.lastActionTime = now;
    state.lastAction = aTo;
}

void ZActionLog::Send() {
    if (AnalyticConfigs::Instance().zCoreAnalyticActionLogEnable) Enqueue();
}

std::string ZActionLog::SessionGuid() {
    std::lock_guard lock(SharedActionLogState().mutex);
    return SharedActionLogState().sessionGuid;
}

std::string ZActionLog::LastAction() {
    std::lock_guard lock(SharedActionLogState().mutex);
    return SharedActionLogState().lastAction;
}

std::int64_t ZActionLog::LastActionTime() {
    std::lock_guard lock(SharedActionLogState().mutex);
    return SharedActionLogState().lastActionTime;
}

void ZActionLog::WriteOwn(LogWriter& json) const {
    Put(json, "aFrom", aFrom, KeyMark::Sort);
    Put(json, "aTo", aTo, KeyMark::Sort);
    Put(json, "aTime", aTime);
    Put(json, "sessionId", sessionId);
    Put(json, "sessionUid", sessionUid);
}

}  // namespace publisher_sdk

/*
 * Builds the message of a play session and adds its length to the stored total of its game mode.
 */
#include "publisher_sdk/analytics/messages/ZSessionLog.h"

#include <utility>

#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"

namespace publisher_sdk {

ZSessionLog::ZSessionLog(std::string mode, std::int64_t seconds, int level_)
    : BaseZorvanLog("ZSessionLog"),
      gameMode(std::move(mode)),
      sessionId(ZPlayerInfoRepo::SessionId()),
      sessionTime(static_cast<int>(seconds)),
      currentLevel(AtLeastZero(level_)) {
    // Runs on construction, so a session counts even if its message is never sent. With 100
    // stored, a session of 50 seconds stores and reports 150.
    modeTotalTime = ZDataPool::Instance().Compute<std::int64_t>(
        TotalKeyPrefix + gameMode, [&](bool, std::int64_t stored) { return stored + seconds; });
}

void ZSessionLog::WriteOwn(LogWriter& json) const {
    Put(json, "gameMode", gameMode, KeyMark::Sort);
    Put(json, "sessionId", sessionId);
    Put(json, "sessionTime", sessionTime);
    Put(json, "currentLevel", currentLevel);
    Put(json, "modeTotalTime", modeTotalTime);
}

}  // namespace publisher_sdk

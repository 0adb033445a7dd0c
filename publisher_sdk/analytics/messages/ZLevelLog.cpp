/*
 * Reports the end of a level and keeps its history in the data pool. The constructor only stores
 * its arguments; Send settles the final status, updates the counters and queues the message. Each
 * Send counts as a play, so it should run once per level end.
 */
#include "publisher_sdk/analytics/messages/ZLevelLog.h"

#include <utility>

#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZTime.h"

namespace publisher_sdk {

ZLevelLog::ZLevelLog(int level_, std::string difficulty_, int wave_, int durationSeconds,
                     LevelStatus status_)
    : BaseZorvanLog("ZLevelLog"),
      currentLevel(AtLeastZero(level_)),
      difficulty(std::move(difficulty_)),
      status(status_),
      duration(durationSeconds),
      wave(wave_) {}

void ZLevelLog::Send() {
    auto& pool = ZDataPool::Instance();
    // Level 5 on "Hard" gives "5_Difficulty_Hard", so each difficulty has its own pass mark and
    // counters.
    const std::string id = LevelId();
    const std::string passedKey = "HasPassedLevel_" + id;
    bool passedBefore = pool.HasKey(passedKey);
    if (!passedBefore && status == LevelStatus::Pass) {
        // Two first passes racing: only the one that creates the key is the first.
        passedBefore = !pool.ComputeIfAbsent(passedKey, [] { return ZTime::CurrentTimeSec(); });
        if (!passedBefore) ZPlayerInfoRepo::SetMaxPassedLevel(currentLevel);
    }
    // After an earlier pass, Fail becomes ReplayFail and Pass becomes ReplayPass; a level's first
    // pass stays Pass.
    if (passedBefore && status == LevelStatus::Fail) status = LevelStatus::ReplayFail;
    if (passedBefore && status == LevelStatus::Pass) status = LevelStatus::ReplayPass;
    // Read after SetMaxPassedLevel, so a first pass is already taken into account in its own
    // message.
    level = ZPlayerInfoRepo::MaxPassedLevel();
    const bool failed = status == LevelStatus::Fail || status == LevelStatus::ReplayFail;
    // Replay fails count too. Other results add 0, which still returns the current count for the
    // message.
    failCount = pool.Compute<int>("Fail_Count_Level_" + id,
                                  [&](bool, int stored) { return stored + (failed ? 1 : 0); });
    playCount =
        pool.Compute<int>("Play_Count_Level_" + id, [](bool, int stored) { return stored + 1; });
    Enqueue();
}

void ZLevelLog::WriteOwn(LogWriter& json) const {
    Put(json, "currentLevel", currentLevel, KeyMark::Sort);
    Put(json, "difficulty", difficulty, KeyMark::Sort);
    Put(json, "status", EnumName(status), KeyMark::Sort);
    Put(json, "duration", duration);
    Put(json, "wave", wave);
    Put(json, "failCount", failCount);
    Put(json, "playCount", playCount);
}

}  // namespace publisher_sdk

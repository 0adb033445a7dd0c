#pragma once

#include <string>

#include "publisher_sdk/analytics/messages/BaseZorvanLog.h"
#include "publisher_sdk/analytics/messages/LogEnums.h"

namespace publisher_sdk {

/// A level's end. Send() tells first passes from replays and counts plays and fails per level
/// and difficulty before it queues the message.
class ZLevelLog : public BaseZorvanLog {
public:
    ZLevelLog(int level, std::string difficulty, int wave, int durationSeconds, LevelStatus status);

    int currentLevel;
    std::string difficulty;
    LevelStatus status;
    int duration;
    int wave;
    int failCount = 0;
    int playCount = 0;

    std::string LevelId() const {
        return std::to_string(currentLevel) + "_Difficulty_" + difficulty;
    }
    std::string Event() const override { return "z_sdk_level_data"; }
    void Send() override;

protected:
    void WriteOwn(LogWriter& json) const override;
};

}  // namespace publisher_sdk

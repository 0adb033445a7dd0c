#pragma once

#include <cstdint>
#include <string>

#include "publisher_sdk/analytics/messages/BaseZorvanLog.h"

namespace publisher_sdk {

/// Time played in a mode; adds the session to the mode's running total.
class ZSessionLog : public BaseZorvanLog {
public:
    static constexpr const char* TotalKeyPrefix = "Session_Total_";

    ZSessionLog(std::string gameMode, std::int64_t sessionTimeSeconds, int currentLevel);

    std::string gameMode;
    int sessionId;
    int sessionTime;
    int currentLevel;
    std::int64_t modeTotalTime = 0;

    std::string Event() const override { return "z_sdk_session_data"; }

protected:
    void WriteOwn(LogWriter& json) const override;
};

}  // namespace publisher_sdk

#pragma once

#include <cstdint>
#include <string>

#include "publisher_sdk/analytics/messages/BaseZorvanLog.h"

namespace publisher_sdk {

/// A move from one action to the next. The first use of the class starts reporting the app's
/// own stop ("GameStop", always) and continue ("GameContinue", when action logs are enabled).
class ZActionLog : public BaseZorvanLog {
public:
    explicit ZActionLog(const std::string& actionName);

    std::string aFrom;
    std::string aTo;
    int aTime = 0;
    int sessionId = 0;
    std::string sessionUid;

    std::string Event() const override { return "z_sdk_action_data"; }
    /// Queues only when action logs are enabled.
    void Send() override;

    /// This launch's identifier, made when the class is first used.
    static std::string SessionGuid();
    static std::string LastAction();
    /// Epoch seconds; -1 until the first action.
    static std::int64_t LastActionTime();

protected:
    void WriteOwn(LogWriter& json) const override;
};

}  // namespace publisher_sdk

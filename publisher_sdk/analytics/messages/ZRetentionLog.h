#pragma once

#include <string>

#include "publisher_sdk/analytics/messages/BaseZorvanLog.h"

namespace publisher_sdk {

/// The player came back on another calendar day (or played for the first time).
class ZRetentionLog : public BaseZorvanLog {
public:
    explicit ZRetentionLog(int retentionDays);

    int day;
    /// The first-login date, "yyyy-MM-dd".
    std::string localDate;

    std::string Event() const override { return "z_sdk_retention_data"; }

protected:
    void WriteOwn(LogWriter& json) const override;
};

}  // namespace publisher_sdk

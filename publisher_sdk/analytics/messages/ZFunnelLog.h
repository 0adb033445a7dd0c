#pragma once

#include <string>

#include "publisher_sdk/analytics/messages/BaseZorvanLog.h"

namespace publisher_sdk {

/// A step of a funnel; steps are expected in priority order, once per device.
class ZFunnelLog : public BaseZorvanLog {
public:
    ZFunnelLog(std::string funnelName, std::string action, int priority, int currentLevel);

    std::string funnelName;
    /// Local date of the funnel's first step, "yyyy-MM-dd".
    std::string funnelDay;
    int priority;
    std::string action;
    int currentLevel;

    std::string Event() const override { return "z_sdk_funnel_data"; }

protected:
    void WriteOwn(LogWriter& json) const override;
};

}  // namespace publisher_sdk

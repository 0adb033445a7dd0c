/*
 * Declares the message for a resource gained or spent, with the direction and the amount kept
 * apart.
 */
#pragma once

#include <cstdint>
#include <string>

#include "publisher_sdk/analytics/messages/BaseZorvanLog.h"
#include "publisher_sdk/analytics/messages/LogEnums.h"

namespace publisher_sdk {

/// Currency or items gained (Source) or spent (Sink).
class ZResourceLog : public BaseZorvanLog {
public:
    // itemId comes before currency here but after it among the fields; both are strings, so a swap
    // still compiles.
    ZResourceLog(FlowType flowType, std::string itemType, std::string itemId, std::string currency,
                 std::int64_t amount, int currentLevel);

    FlowType flowType;
    std::string itemType;
    std::string currency;
    std::string itemId;
    std::int64_t amount;
    int currentLevel;

    std::string Event() const override { return "z_sdk_resource_data"; }

protected:
    void WriteOwn(LogWriter& json) const override;
};

}  // namespace publisher_sdk

/*
 * Declares the message that carries one name and value pair about the player.
 */
#pragma once

#include <string>

#include "publisher_sdk/analytics/messages/BaseZorvanLog.h"

namespace publisher_sdk {

/// A named property of the player.
class ZPropertyLog : public BaseZorvanLog {
public:
    // Name and value are both strings, so the compiler will not notice them swapped.
    ZPropertyLog(std::string pName, std::string pValue, int priority, int currentLevel);

    std::string pName;
    std::string pValue;
    int priority;
    int currentLevel;

    std::string Event() const override { return "z_sdk_property_data"; }

protected:
    void WriteOwn(LogWriter& json) const override;
};

}  // namespace publisher_sdk

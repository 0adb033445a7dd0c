#pragma once

#include <cstdint>
#include <string>

#include "publisher_sdk/analytics/messages/LogEnums.h"

namespace services {

/// Bridge to the publisher's analytics. Null until that wiring is built: calls go to the service
/// recorder's publisher sink with the values the messages would carry.
class ZorvanEventTracker {
public:
    static void LogAds(publisher_sdk::AdType adType, const std::string& place);
    static void LogLevel(int level, publisher_sdk::LevelStatus levelStatus);
    static void LogResource(publisher_sdk::FlowType flowType, int64_t amount,
                            const std::string& itemType);
};

}  // namespace services

#pragma once

#include <cstdint>
#include <string>

#include "publisher_sdk/analytics/messages/LogEnums.h"

namespace services {

/// Bridge to the publisher's analytics: each call becomes the SDK's message once the SDK has
/// started (a message before it would have no data file to queue into), and is also kept in the
/// service recorder's publisher journal.
class ZorvanEventTracker {
public:
    static void LogAds(publisher_sdk::AdType adType, const std::string& place);
    static void LogLevel(int level, publisher_sdk::LevelStatus levelStatus);
    static void LogResource(publisher_sdk::FlowType flowType, int64_t amount,
                            const std::string& itemType);
};

}  // namespace services

#pragma once

#include <string>

#include "publisher_sdk/analytics/startup/IZInit.h"

namespace publisher_sdk {

/// Learns the advertising id: the stored one at once, the platform's when it answers.
class ZorvanAdvertisingId : public IZInit {
public:
    static constexpr const char* ZORVAN_ADVERTISING_ID = "zorvan_analytics_advertising_id";

    /// Empty until known; any thread.
    static std::string zorvanAdvertisingId();
    static void SetZorvanAdvertisingId(std::string id);

    /// Throws (ending the step through the start-up's drop-out) when the platform has no
    /// advertising-id service; the stored id stays in effect.
    engine::Routine Init() override;
};

}  // namespace publisher_sdk

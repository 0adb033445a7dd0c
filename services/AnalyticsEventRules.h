#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"

namespace services {

/// The analytics platform's documented limits on an event: what breaks them is lost or cut by
/// the platform without a word, so the game checks before sending.
class AnalyticsEventRules {
public:
    static constexpr size_t MaxNameLength = 40;
    static constexpr size_t MaxParameters = 25;
    static constexpr size_t MaxTextValueLength = 100;

    /// Why the platform would lose or cut this event; empty when it is fine.
    static std::vector<std::string> Problems(
        const std::string& name, const std::vector<platform::EventParameter>& parameters);
    /// Problems of one event or parameter name ("event name", "parameter name").
    static std::vector<std::string> NameProblems(const std::string& name, const char* what);
};

}  // namespace services

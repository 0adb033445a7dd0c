#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "core/BaseComponent.h"

namespace services {

/// The analytics sink of the game. Its vendor back-end is null until the simulator exists: events
/// go to the service recorder with their typed parameters, ungated, since there is no dependency
/// check to wait for.
class FirebaseAnalytics : public core::BaseComponent {
public:
    bool isInited = false;

    void Init();
    bool CheckInited() const { return isInited; }

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, int64_t value);
    void LogEvent(const std::string& eventName, double value);
    void LogEvent(const std::string& eventName, const std::string& value);
    /// Only texts and values whose text form is a number are kept, as texts; others are dropped.
    void LogEvent(const std::string& eventName, const std::map<std::string, std::any>& values);
};

}  // namespace services

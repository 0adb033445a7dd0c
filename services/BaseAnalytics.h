/*
 * Declares what an analytics sink must offer: a start and one logging call per payload type.
 */
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "core/BaseComponent.h"

namespace services {

/// An analytics sink of the game.
class BaseAnalytics : public core::BaseComponent {
public:
    virtual void Init() = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    // A bare int argument converts equally well to int64_t and to double, so the call is ambiguous
    // until the caller picks one.
    virtual void LogEvent(const std::string& eventName, int64_t value) = 0;
    virtual void LogEvent(const std::string& eventName, double value) = 0;
    virtual void LogEvent(const std::string& eventName, const std::string& value) = 0;
    virtual void LogEvent(const std::string& eventName,
                          const std::map<std::string, std::any>& values) = 0;
};

}  // namespace services

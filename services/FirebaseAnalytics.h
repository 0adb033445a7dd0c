#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/mediation/ImpressionData.h"
#include "platform/mobile_ads/AdValue.h"
#include "services/BaseAnalytics.h"
#include "services/detail/Lifeline.h"

namespace services {

/// Ordered event parameters, as the game builds them.
using EventValues = std::vector<std::pair<std::string, std::any>>;

/// The game's sink for the analytics vendor. Its creation starts the publisher's consent flow;
/// Init() starts the vendor, whose dependency check answers on the vendor's thread and from
/// there starts the remote configuration. Every event is checked against the platform's limits.
class FirebaseAnalytics : public BaseAnalytics {
public:
    /// Written once on the vendor's thread, read on the main thread.
    std::atomic<bool> isInited{false};

    void Init() override;
    /// The gate of every logging operation.
    bool CheckInited() const;

    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, int64_t value) override;
    void LogEvent(const std::string& eventName, double value) override;
    void LogEvent(const std::string& eventName, const std::string& value) override;
    /// Texts stay texts and numbers stay numbers; booleans travel as "true" / "false"; values of
    /// other types are dropped with an error line.
    void LogEvent(const std::string& eventName,
                  const std::map<std::string, std::any>& values) override;
    /// The same, in the caller's order.
    void LogEvent(const std::string& eventName, const EventValues& values);

    /// Null when the mediation reported none.
    void LogRevenueIS(const platform::ImpressionData* impressionData);
    void LogRevenueAdmob(const platform::AdValue* adValue, const std::string& format);

    /// What the vendor receives for a map value; empty when it cannot carry it.
    static std::optional<platform::EventValue> ToEventValue(const std::any& value);

protected:
    void Awake() override;

private:
    /// Checks the event against the platform's limits and hands it to the vendor.
    void Send(const std::string& name, std::vector<platform::EventParameter> parameters) const;

    detail::Lifeline lifeline_;
};

}  // namespace services

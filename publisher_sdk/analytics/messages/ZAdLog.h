#pragma once

#include <optional>
#include <string>

#include "publisher_sdk/analytics/messages/BaseZorvanLog.h"
#include "publisher_sdk/analytics/messages/LogEnums.h"

namespace publisher_sdk {

/// What the mediation reports about an ad's earnings.
struct AdRevenue {
    std::string adPrecision;
    std::string adCountry;
    double adRev = 0;
    std::string adNetwork;
    std::string adMediation;
};

/// One ad request or show; counts the ad for its type.
class ZAdLog : public BaseZorvanLog {
public:
    ZAdLog(AdType type, std::string adWhere, int currentLevel,
           std::optional<double> adLtv = std::nullopt, AdRevenue revenue = {});

    AdType type;
    std::string adWhere;
    int currentLevel;
    std::string adPrecision;
    std::string adCountry;
    std::string adNetwork;
    std::string adMediation;
    double adRev;
    int typeCount = 0;
    std::optional<double> adLtv;

    std::string Event() const override { return "z_sdk_ads_data"; }

protected:
    void WriteOwn(LogWriter& json) const override;
};

}  // namespace publisher_sdk

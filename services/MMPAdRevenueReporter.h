#pragma once

#include <string>

#include "core/Singleton.h"

namespace services {

/// Reports ad revenue of either network to the attribution service.
class MMPAdRevenueReporter : public core::Singleton<MMPAdRevenueReporter> {
public:
    static constexpr const char* AdjustEventToken = "k9m2xq";

    void LogRevenue(double amount, const std::string& currency, const std::string& network,
                    const std::string& adUnitId, const std::string& placement);
};

}  // namespace services

#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

/// One ad-revenue record as the attribution vendor receives it.
struct AdRevenueRecord {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
    bool operator==(const AdRevenueRecord&) const = default;
};

/// Simulated attribution vendor: keeps the ad-revenue records it is handed. Any thread; one per
/// runtime.
class AttributionService {
public:
    static AttributionService& Get();

    void TrackAdRevenue(AdRevenueRecord record);
    std::vector<AdRevenueRecord> Records() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<AdRevenueRecord> records_;
};

}  // namespace platform

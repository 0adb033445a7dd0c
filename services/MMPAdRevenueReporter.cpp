/*
 * Packs one ad payment into a record for the attribution service.
 */
#include "services/MMPAdRevenueReporter.h"

#include "platform/attribution/AttributionService.h"

namespace services {

void MMPAdRevenueReporter::LogRevenue(double amount, const std::string& currency,
                                      const std::string& network, const std::string& adUnitId,
                                      const std::string& placement) {
    // The braces fill the fields by position, so their order matters. The source name is the same
    // for each call; `network` tells the payers apart.
    platform::AttributionService::Get().TrackAdRevenue(
        {"ironsource_sdk", amount, currency, network, adUnitId, placement});
}

}  // namespace services

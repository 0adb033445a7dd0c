/*
 * Appends ad-revenue records in arrival order under a mutex and hands out copies, so a list
 * already returned is unaffected by later tracking or clearing.
 */
#include "platform/attribution/AttributionService.h"

#include <utility>

#include "engine/core/Service.h"

namespace platform {

AttributionService& AttributionService::Get() {
    return engine::Service<AttributionService>();
}

void AttributionService::TrackAdRevenue(AdRevenueRecord record) {
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
}

std::vector<AdRevenueRecord> AttributionService::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

void AttributionService::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace platform

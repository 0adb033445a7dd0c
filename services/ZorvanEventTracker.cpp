#include "services/ZorvanEventTracker.h"

#include "services/GameAnalyticsController.h"
#include "services/ServiceRecorder.h"

namespace services {

void ZorvanEventTracker::LogAds(publisher_sdk::AdType adType, const std::string& place) {
    ServiceRecorder::Record(ServiceRecorder::PublisherAnalytics, "AdsLog",
                            {{"maxPassedLevel", int64_t{0}},
                             {"type", publisher_sdk::EnumName(adType)},
                             {"adWhere", place}});
}

void ZorvanEventTracker::LogLevel(int level, publisher_sdk::LevelStatus levelStatus) {
    const GameAnalyticsController* analytics = GameAnalyticsController::Instance();
    int64_t duration = analytics != nullptr ? analytics->GetPlayTimeDuration() : 0;
    ServiceRecorder::Record(ServiceRecorder::PublisherAnalytics, "LevelLog",
                            {{"level", int64_t{level}},
                             {"duration", duration},
                             {"wave", int64_t{1}},
                             {"difficulty", std::string("normal")},
                             {"status", publisher_sdk::EnumName(levelStatus)}});
}

void ZorvanEventTracker::LogResource(publisher_sdk::FlowType flowType, int64_t amount,
                                     const std::string& itemType) {
    ServiceRecorder::Record(ServiceRecorder::PublisherAnalytics, "ResourceLog",
                            {{"maxPassedLevel", int64_t{0}},
                             {"flowType", publisher_sdk::EnumName(flowType)},
                             {"itemType", itemType},
                             {"itemId", itemType},
                             {"currency", std::string("gold")},
                             {"amount", amount}});
}

}  // namespace services

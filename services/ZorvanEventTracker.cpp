/*
 * Turns ad, level and resource happenings into publisher messages. Each method first writes a
 * journal entry through ServiceRecorder, then passes the same values to ToSdk, which sends them
 * only if the SDK has left its not-started state. The level duration comes from the analytics
 * controller, so its level timer must be started beforehand.
 */
#include "services/ZorvanEventTracker.h"

#include <exception>

#include "core/HLog.h"
#include "publisher_sdk/analytics/facade/DWHLog.h"
#include "publisher_sdk/analytics/startup/ZorvanMain.h"
#include "services/GameAnalyticsController.h"
#include "services/ServiceRecorder.h"

namespace services {

namespace {

/// Hands a message to the SDK when it runs; SDK errors never reach the game.
template <class F>
void ToSdk(F&& send) {
    // A message that comes too early is dropped here, not kept for later; only its journal entry
    // remains.
    if (publisher_sdk::ZorvanMain::InitState() == publisher_sdk::ExecState::NotStarted) return;
    try {
        // The log object is fetched inside the try, so an exception from obtaining it is caught as
        // well.
        send(publisher_sdk::DWHLog::Log());
    } catch (const std::exception& e) {
        core::HLog::LogError(e.what());
    }
}

}  // namespace

void ZorvanEventTracker::LogAds(publisher_sdk::AdType adType, const std::string& place) {
    ServiceRecorder::Record(ServiceRecorder::PublisherAnalytics, "AdsLog",
                            {{"maxPassedLevel", int64_t{0}},
                             {"type", publisher_sdk::EnumName(adType)},
                             {"adWhere", place}});
    // Capturing by reference works because ToSdk runs the lambda before it returns.
    ToSdk([&](publisher_sdk::DWHLog& log) { log.AdsLog(0, adType, place); });
}

void ZorvanEventTracker::LogLevel(int level, publisher_sdk::LevelStatus levelStatus) {
    const GameAnalyticsController* analytics = GameAnalyticsController::Instance();
    // Zero stands for both no controller and no started level time.
    const int duration = analytics != nullptr ? analytics->GetPlayTimeDuration() : 0;
    // The journal and the SDK call list the values separately, so a change to the fixed wave 1 or
    // "normal" has to be made in both.
    ServiceRecorder::Record(ServiceRecorder::PublisherAnalytics, "LevelLog",
                            {{"level", int64_t{level}},
                             {"duration", int64_t{duration}},
                             {"wave", int64_t{1}},
                             {"difficulty", std::string("normal")},
                             {"status", publisher_sdk::EnumName(levelStatus)}});
    ToSdk([&](publisher_sdk::DWHLog& log) {
        log.LevelLog(level, duration, 1, "normal", levelStatus);
    });
}

void ZorvanEventTracker::LogResource(publisher_sdk::FlowType flowType, int64_t amount,
                                     const std::string& itemType) {
    // One item text serves as both type and id: "hint" is sent as itemType "hint" and itemId
    // "hint". The currency is "gold" whatever the item, and the passed level is sent as 0.
    ServiceRecorder::Record(ServiceRecorder::PublisherAnalytics, "ResourceLog",
                            {{"maxPassedLevel", int64_t{0}},
                             {"flowType", publisher_sdk::EnumName(flowType)},
                             {"itemType", itemType},
                             {"itemId", itemType},
                             {"currency", std::string("gold")},
                             {"amount", amount}});
    ToSdk([&](publisher_sdk::DWHLog& log) {
        log.ResourceLog(0, flowType, itemType, itemType, "gold", amount);
    });
}

}  // namespace services

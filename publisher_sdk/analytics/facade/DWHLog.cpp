/*
 * Turns one facade call into one message object, built as a temporary and sent in the same
 * statement. Overloads that take maxPassedLevel store the higher level first and then pass the
 * remaining arguments to the overload without it. That order matters because BasicLog copies the
 * stored level while a message is being constructed. Overloads that differ only in the time type
 * convert it and forward, so a message is still built in one place per kind.
 */
#include "publisher_sdk/analytics/facade/DWHLog.h"

#include "publisher_sdk/analytics/messages/ZActionLog.h"
#include "publisher_sdk/analytics/messages/ZAdLog.h"
#include "publisher_sdk/analytics/messages/ZFunnelLog.h"
#include "publisher_sdk/analytics/messages/ZInAppLog.h"
#include "publisher_sdk/analytics/messages/ZLevelLog.h"
#include "publisher_sdk/analytics/messages/ZPropertyLog.h"
#include "publisher_sdk/analytics/messages/ZResourceLog.h"
#include "publisher_sdk/analytics/messages/ZSessionLog.h"

namespace publisher_sdk {

namespace {
// The stored level only moves up through here: with 12 stored, 9 or 12 writes nothing and 15
// stores 15.
void Raise(int maxPassedLevel) {
    if (maxPassedLevel > ZPlayerInfoRepo::MaxPassedLevel()) {
        ZPlayerInfoRepo::SetMaxPassedLevel(maxPassedLevel);
    }
}
}  // namespace

void DWHLog::ActionLog(const std::string& actionName) {
    ZActionLog(actionName).Send();
}

// Raising after the message was built would leave the old level in it.
void DWHLog::AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) {
    Raise(maxPassedLevel);
    AdsLog(type, adWhere);
}

void DWHLog::AdsLog(AdType type, const std::string& adWhere) {
    ZAdLog(type, adWhere, 0).Send();
}

// The five details go in as one braced argument, in the order precision, country, revenue,
// network, mediation. Four of them are strings, so the compiler would not notice two that were
// swapped.
void DWHLog::AdsLog(AdType type, const std::string& adWhere, const std::string& adPrecision,
                    const std::string& adCountry, double adRev, const std::string& adNetwork,
                    const std::string& adMediation) {
    ZAdLog(type, adWhere, 0, std::nullopt, {adPrecision, adCountry, adRev, adNetwork, adMediation})
        .Send();
}

void DWHLog::FunnelLog(int maxPassedLevel, const std::string& funnelName, const std::string& action,
                       int priority) {
    Raise(maxPassedLevel);
    FunnelLog(funnelName, action, priority);
}

void DWHLog::FunnelLog(const std::string& funnelName, const std::string& action, int priority) {
    ZFunnelLog(funnelName, action, priority, 0).Send();
}

// Five of the six arguments are strings, so a changed order would still compile; keep it in step
// with the ZInAppLog constructor.
void DWHLog::InAppLog(const std::string& productId, const std::string& currencyCode,
                      double localPrice, const std::string& transactionId,
                      const std::string& purchaseToken, const std::string& where) {
    ZInAppLog(productId, currencyCode, localPrice, transactionId, purchaseToken, where).Send();
}

void DWHLog::LevelLog(int level, int durationSeconds, int wave, const std::string& difficulty,
                      LevelStatus status) {
    LevelLog(level, std::chrono::seconds(durationSeconds), wave, difficulty, status);
}

// The message takes its arguments in another order than this method: level 7, 90 s, wave 2, "hard"
// becomes (7, "hard", 2, 90, status). Wave and duration are both plain ints there, so a swap would
// go unnoticed.
void DWHLog::LevelLog(int level, std::chrono::seconds duration, int wave,
                      const std::string& difficulty, LevelStatus status) {
    ZLevelLog(level, difficulty, wave, static_cast<int>(duration.count()), status).Send();
}

void DWHLog::PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value,
                         int priority) {
    Raise(maxPassedLevel);
    PropertyLog(name, value, priority);
}

void DWHLog::PropertyLog(const std::string& name, const std::string& value, int priority) {
    ZPropertyLog(name, value, priority, 0).Send();
}

void DWHLog::ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                         const std::string& itemId, const std::string& currency,
                         std::int64_t amount) {
    Raise(maxPassedLevel);
    ResourceLog(flowType, itemType, itemId, currency, amount);
}

void DWHLog::ResourceLog(FlowType flowType, const std::string& itemType, const std::string& itemId,
                         const std::string& currency, std::int64_t amount) {
    ZResourceLog(flowType, itemType, itemId, currency, amount, 0).Send();
}

void DWHLog::SessionLog(int maxPassedLevel, std::int64_t sessionSeconds,
                        const std::string& gameMode) {
    Raise(maxPassedLevel);
    SessionLog(sessionSeconds, gameMode);
}

// The game mode comes first in the message and second in this method.
void DWHLog::SessionLog(std::int64_t sessionSeconds, const std::string& gameMode) {
    ZSessionLog(gameMode, sessionSeconds, 0).Send();
}

// Goes to the whole-seconds overload that raises the level, so the raise is written only once; 5
// minutes arrives as 300.
void DWHLog::SessionLog(int maxPassedLevel, std::chrono::seconds sessionTime,
                        const std::string& gameMode) {
    SessionLog(maxPassedLevel, static_cast<std::int64_t>(sessionTime.count()), gameMode);
}

void DWHLog::SessionLog(std::chrono::seconds sessionTime, const std::string& gameMode) {
    SessionLog(static_cast<std::int64_t>(sessionTime.count()), gameMode);
}

}  // namespace publisher_sdk

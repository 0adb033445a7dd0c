/*
 * Sets the reporting contract that game code calls and DWHLog implements. A call describes one
 * event; most details are the caller's, while common fields such as device, player and time are
 * added when the message is built. Raising the highest passed level is a lasting change to player
 * data, so it also affects messages made later. Time can be given as a plain number of seconds or
 * as std::chrono::seconds, with the same result.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "publisher_sdk/analytics/messages/LogEnums.h"

namespace publisher_sdk {

/// What game code reports to the warehouse. Overloads with maxPassedLevel first raise the
/// player's highest passed level to it (0 changes nothing).
class ILog {
public:
    // Virtual so that an implementation can be deleted through an ILog pointer.
    virtual ~ILog() = default;

    virtual void ActionLog(const std::string& actionName) = 0;
    virtual void AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) = 0;
    virtual void AdsLog(AdType type, const std::string& adWhere) = 0;
    // Has no form with maxPassedLevel, so the message carries the level already stored.
    virtual void AdsLog(AdType type, const std::string& adWhere, const std::string& adPrecision,
                        const std::string& adCountry, double adRev, const std::string& adNetwork,
                        const std::string& adMediation) = 0;
    virtual void FunnelLog(int maxPassedLevel, const std::string& funnelName,
                           const std::string& action, int priority) = 0;
    virtual void FunnelLog(const std::string& funnelName, const std::string& action,
                           int priority) = 0;
    virtual void InAppLog(const std::string& productId, const std::string& currencyCode,
                          double localPrice, const std::string& transactionId,
                          const std::string& purchaseToken, const std::string& where) = 0;
    // In DWHLog this level is only reported; it does not raise the stored highest level.
    virtual void LevelLog(int level, int durationSeconds, int wave, const std::string& difficulty,
                          LevelStatus status) = 0;
    // A finer duration such as 1500 ms does not convert to seconds implicitly; the caller must
    // round it with a cast.
    virtual void LevelLog(int level, std::chrono::seconds duration, int wave,
                          const std::string& difficulty, LevelStatus status) = 0;
    virtual void PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value,
                             int priority) = 0;
    virtual void PropertyLog(const std::string& name, const std::string& value, int priority) = 0;
    virtual void ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                             const std::string& itemId, const std::string& currency,
                             std::int64_t amount) = 0;
    virtual void ResourceLog(FlowType flowType, const std::string& itemType,
                             const std::string& itemId, const std::string& currency,
                             std::int64_t amount) = 0;
    // The level comes first and the seconds second: (12, 300, mode) means level 12 and 300
    // seconds. Both are whole numbers, so a swap compiles.
    virtual void SessionLog(int maxPassedLevel, std::int64_t sessionSeconds,
                            const std::string& gameMode) = 0;
    virtual void SessionLog(std::int64_t sessionSeconds, const std::string& gameMode) = 0;
    virtual void SessionLog(int maxPassedLevel, std::chrono::seconds sessionTime,
                            const std::string& gameMode) = 0;
    virtual void SessionLog(std::chrono::seconds sessionTime, const std::string& gameMode) = 0;
};

}  // namespace publisher_sdk

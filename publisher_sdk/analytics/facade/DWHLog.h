/*
 * Declares the concrete ILog behind both entry points: Log() gives the full class,
 * DwhSimplifyLog::Instance() gives the same facade as the bare interface. Messages are built in
 * the source file, so game code that includes this header does not need the message classes. The
 * facade declares no data of its own; the highest passed level that some overloads change lives in
 * the player repository.
 */
#pragma once

#include "publisher_sdk/analytics/facade/ILog.h"
#include "publisher_sdk/core/host/ZSingleton.h"

namespace publisher_sdk {

/// The warehouse facade: each call makes one message and sends it.
class DWHLog : public ZSingleton<DWHLog>, public ILog {
public:
    // Forwards to the singleton's Instance(), so both names reach one facade.
    static DWHLog& Log() { return Instance(); }

    void ActionLog(const std::string& actionName) override;
    // Keep the whole overload set of a name declared here: a name declared in a derived class
    // hides the base overloads, and a dropped one could not be called through DWHLog. As they are
    // pure in ILog, dropping one also makes this class abstract.
    void AdsLog(int maxPassedLevel, AdType type, const std::string& adWhere) override;
    void AdsLog(AdType type, const std::string& adWhere) override;
    void AdsLog(AdType type, const std::string& adWhere, const std::string& adPrecision,
                const std::string& adCountry, double adRev, const std::string& adNetwork,
                const std::string& adMediation) override;
    void FunnelLog(int maxPassedLevel, const std::string& funnelName, const std::string& action,
                   int priority) override;
    void FunnelLog(const std::string& funnelName, const std::string& action, int priority) override;
    void InAppLog(const std::string& productId, const std::string& currencyCode, double localPrice,
                  const std::string& transactionId, const std::string& purchaseToken,
                  const std::string& where) override;
    void LevelLog(int level, int durationSeconds, int wave, const std::string& difficulty,
                  LevelStatus status) override;
    // The int overload wraps its seconds and ends up here.
    void LevelLog(int level, std::chrono::seconds duration, int wave, const std::string& difficulty,
                  LevelStatus status) override;
    void PropertyLog(int maxPassedLevel, const std::string& name, const std::string& value,
                     int priority) override;
    void PropertyLog(const std::string& name, const std::string& value, int priority) override;
    void ResourceLog(int maxPassedLevel, FlowType flowType, const std::string& itemType,
                     const std::string& itemId, const std::string& currency,
                     std::int64_t amount) override;
    void ResourceLog(FlowType flowType, const std::string& itemType, const std::string& itemId,
                     const std::string& currency, std::int64_t amount) override;
    void SessionLog(int maxPassedLevel, std::int64_t sessionSeconds,
                    const std::string& gameMode) override;
    void SessionLog(std::int64_t sessionSeconds, const std::string& gameMode) override;
    void SessionLog(int maxPassedLevel, std::chrono::seconds sessionTime,
                    const std::string& gameMode) override;
    void SessionLog(std::chrono::seconds sessionTime, const std::string& gameMode) override;
};

/// The older entry to the same facade.
class DwhSimplifyLog {
public:
    // The ILog& return type keeps callers of this entry to the interface.
    static ILog& Instance() { return DWHLog::Log(); }
};

}  // namespace publisher_sdk

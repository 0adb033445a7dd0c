#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/SingletonDontDestroyMono.h"
#include "engine/core/Ref.h"
#include "services/FirebaseAnalytics.h"
#include "services/ServiceRecorder.h"

namespace services {

/// The game's analytics facade. Events go to the service recorder (name and typed parameters)
/// until the vendor simulator exists; `_analytics` is used when a scene wires one.
class GameAnalyticsController : public core::SingletonDontDestroyMono<GameAnalyticsController> {
public:
    engine::Ref<FirebaseAnalytics> _analytics;
    /// Local wall-clock seconds.
    int32_t StartLevelTimeStamp = 0;

    /// Null when the scene wires none.
    FirebaseAnalytics* GetAnalytics() const { return _analytics.Get(); }

    void LogEvent(const std::string& eventName);
    void StartLogLevelTime();
    int32_t GetPlayTimeDuration() const;
    void LogLevelStart(int level, const std::string& mode);
    void LogLevelComplete(int level, int64_t timeplayed, const std::string& mode);
    void LogModePlayed(const std::string& modeName, int64_t timePlayed);
    void LogLevelPlay(int levelNumber);
    void LogLevelFail(int level);
    void LogEarnCurrency(const std::string& name, int64_t value, const std::string& source);
    void LogSpendCurrency(const std::string& name, int64_t value, const std::string& item_name);
    /// Hook for an attribution sink; does nothing.
    void LogByMMP(const std::string& eventName, const std::map<std::string, std::string>& values);
    /// amount × 0.63 as text.
    std::string GetAppsflyerRevenue(double amount) const;

protected:
    void PostAwake() override;

private:
    void Event(const std::string& name, std::vector<Parameter> parameters);
};

}  // namespace services

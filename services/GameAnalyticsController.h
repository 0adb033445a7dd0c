#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/SingletonDontDestroyMono.h"
#include "engine/core/Ref.h"
#include "services/FirebaseAnalytics.h"

namespace services {

/// The game's analytics facade over the analytics component.
class GameAnalyticsController : public core::SingletonDontDestroyMono<GameAnalyticsController> {
public:
    /// Wired in the scene; a component on the same object is taken when none is.
    engine::Ref<FirebaseAnalytics> _analytics;
    /// Local wall-clock seconds.
    int32_t StartLevelTimeStamp = 0;

    /// Null when the scene wires none.
    FirebaseAnalytics* GetAnalytics() const { return _analytics.Get(); }

    void LogEvent(const std::string& eventName);
    void StartLogLevelTime();
    /// Seconds since StartLogLevelTime(); 0 when no level time was started.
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

    /// "%02d": 5 gives "05", 123 gives "123".
    static std::string TwoDigits(int value);

protected:
    void PostAwake() override;

private:
    FirebaseAnalytics* Sink(const std::string& eventName) const;
    void Event(const std::string& name, const EventValues& values = {});

    bool levelTimeStarted_ = false;
};

}  // namespace services

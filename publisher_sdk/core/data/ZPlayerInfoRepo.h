#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"

#include "publisher_sdk/core/data/InAppData.h"

namespace publisher_sdk {

enum class AdType { Banner, Interstitial, Reward, AppOpen };

/// The player's data kept in the data pool; values are cached in memory after the first read,
/// for the life of the runtime.
class ZPlayerInfoRepo {
public:
    static constexpr const char* AnalyticDataPrefix = "Analytic_SDK_Data_";

    /// Start-up hook after the first scene: records the first login on the first run.
    static void Init();

    static std::string AccountID();
    static void SetAccountID(const std::string& id);
    /// Local date and time of the first run, "yyyy-MM-dd HH:mm:ss+hh:mm".
    static std::string FirstLogInDateTime();
    /// The local date of the first run; empty when the stored text does not read as one.
    static std::optional<engine::Date> FirstLogInDate();
    /// The same date as text, "yyyy-MM-dd"; empty when there is none.
    static std::string FirstLogInDay();
    static std::int64_t FirstLogInMillis();
    static int MaxPassedLevel();
    /// Only a higher level is kept.
    static void SetMaxPassedLevel(int level);
    /// This run's number: one more than the last run's.
    static int SessionId();
    static std::string InstallVersion();

    struct Ad {
        static std::string TypeName(AdType type);
        static std::string CountKey(AdType type);
        static int AdCountOf(AdType type);
        static void SetAdCountOf(AdType type, int value);
        static int IncrementAdCount(AdType type);
        static std::optional<double> AdLtv();
        static void SetAdLtv(double value);
    };
    struct InApp {
        static int InAppCount();
        static void SetInAppCount(int value);
        static InAppData InAppLtv();
        static void Update(double amount, const std::string& currency);
    };
    struct SelfDefine {
        static nlohmann::json Properties();
        static void SetProperty(const std::string& name, const nlohmann::json& value);
    };
};

}  // namespace publisher_sdk

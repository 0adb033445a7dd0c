/*
 * Keeps the player's lasting figures, such as account, first login, levels, sessions, ad and
 * in-app counts, in ZDataPool, with a copy of many of them in one Caches record. A getter
 * typically locks the cache, fills an empty slot from the pool and answers from the slot; setters
 * write both. First login texts, in-app totals and self-defined properties are read from the pool
 * on each call. Several getters call the pool while holding the cache's mutex, so the functions
 * passed to the pool must not take that mutex.
 */
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"

#include <array>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Service.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"
#include "publisher_sdk/core/data/ZTime.h"

namespace publisher_sdk {

namespace {

// Values already saved are found under these texts, so changing one cuts it off from what is
// stored.
constexpr const char* AccountKey = "Analytic_SDK_Data_Account_ID_Key";
constexpr const char* FirstDateKey = "FIRST_DATE";
constexpr const char* CreateDateKey = "CREATE_DATE";
constexpr const char* MaxLevelKey = "Analytic_SDK_Data_Max_Level";
constexpr const char* SessionKey = "Session_Count";
constexpr const char* InstallVersionKey = "Analytic_SDK_Data_Install_Version";
constexpr const char* AdLtvKey = "Analytic_SDK_Data_Ad_Ltv";
constexpr const char* InAppCountKey = "Analytic_SDK_Data_In_App_Count";
constexpr const char* InAppLtvKey = "Analytic_SDK_Data_In_App_Ltv";
constexpr const char* PropertiesKey = "Analytic_SDK_Data_Self_Define_Properties";

// The first login's text and what it reads as.
struct FirstLogIn {
    std::string text;
    std::optional<engine::Date> date;
    std::string day;
};

struct Caches {
    std::mutex mutex;
    std::optional<std::string> account;
    std::optional<int> maxLevel;
    std::optional<int> session;
    std::optional<std::string> installVersion;
    // Indexed by the number of the AdType, so a type numbered 4 or higher needs a larger array.
    std::array<std::optional<int>, 4> adCounts;
    // The outer optional says whether the pool was asked, the inner one whether it held a value.
    std::optional<std::optional<double>> adLtv;
    std::optional<int> inAppCount;
    FirstLogIn firstLogIn;
};
Caches& Cache() {
    return engine::Service<Caches>();
}
ZDataPool& Pool() {
    return ZDataPool::Instance();
}

// Every message needs it twice: the text is read each time, in case it was changed, but read
// as a date only when it has been. Callers hold the cache's mutex.
const FirstLogIn& ReadFirstLogIn(const std::string& text) {
    FirstLogIn& known = Cache().firstLogIn;
    // A fresh cache holds an empty text that was never read as a date, so empty text does not
    // count as known.
    if (text != known.text || text.empty()) {
        known.text = text;
        known.date = ZTime::StringToDate(text);
        known.day = known.date ? ZTime::DateToString(*known.date) : std::string();
    }
    // The reference is into the shared cache: callers copy the field they need before they unlock.
    return known;
}

}  // namespace

void ZPlayerInfoRepo::Init() {
    Pool().GetOrSet<std::string>(FirstDateKey, ZTime::LocalNowString());
    Pool().GetOrSet<std::int64_t>(CreateDateKey, ZTime::CurrentTimeMillis());
}

std::string ZPlayerInfoRepo::AccountID() {
    std::lock_guard lock(Cache().mutex);
    if (!Cache().account) {
        auto stored = Pool().GetOrDefault<std::string>(AccountKey, "");
        // Leaving the cache empty makes the next call look again, so a device id read before it
        // was filled does not stick.
        if (stored.empty()) return ZDeviceInfoRepo::Get().DeviceId;  // not stored
        Cache().account = stored;
    }
    return *Cache().account;
}

void ZPlayerInfoRepo::SetAccountID(const std::string& id) {
    std::lock_guard lock(Cache().mutex);
    Cache().account = id;
    Pool().Save(AccountKey, id);
}

std::string ZPlayerInfoRepo::FirstLogInDateTime() {
    // Every message reads it: formatting the current time is only needed the first time.
    auto stored = Pool().GetOrDefault<std::string>(FirstDateKey, "");
    if (!stored.empty()) return stored;
    // If two callers get here together, the pool keeps one time and both return it.
    return Pool().GetOrSet<std::string>(FirstDateKey, ZTime::LocalNowString());
}

std::optional<engine::Date> ZPlayerInfoRepo::FirstLogInDate() {
    const std::string text = FirstLogInDateTime();
    std::lock_guard lock(Cache().mutex);
    return ReadFirstLogIn(text).date;
}

std::string ZPlayerInfoRepo::FirstLogInDay() {
    const std::string text = FirstLogInDateTime();
    std::lock_guard lock(Cache().mutex);
    return ReadFirstLogIn(text).day;
}

std::int64_t ZPlayerInfoRepo::FirstLogInMillis() {
    return Pool().GetOrSet<std::int64_t>(CreateDateKey, ZTime::CurrentTimeMillis());
}

int ZPlayerInfoRepo::MaxPassedLevel() {
    std::lock_guard lock(Cache().mutex);
    if (!Cache().maxLevel) Cache().maxLevel = Pool().GetOrSet<int>(MaxLevelKey, 0);
    return *Cache().maxLevel;
}

void ZPlayerInfoRepo::SetMaxPassedLevel(int level) {
    // The comparison runs inside the pool's atomic step, so a lower level does not replace a
    // higher one: with 7 stored, 5 keeps 7 and 9 stores 9.
    const int kept = Pool().Compute<int>(MaxLevelKey, [&](bool present, int current) {
        return present && current >= level ? current : level;
    });
    std::lock_guard lock(Cache().mutex);
    Cache().maxLevel = kept;
}

int ZPlayerInfoRepo::SessionId() {
    std::lock_guard lock(Cache().mutex);
    // Counts once per lifetime of the cache: with 4 stored, the first call stores and returns 5
    // and later calls repeat 5. The mutex is held throughout so that two first callers do not both
    // count.
    if (!Cache().session) {
        Cache().session = Pool().Compute<int>(
            SessionKey, [](bool present, int n) { return (present ? n : 0) + 1; });
    }
    return *Cache().session;
}

std::string ZPlayerInfoRepo::InstallVersion() {
    std::lock_guard lock(Cache().mutex);
    if (!Cache().installVersion) {
        // Stored once and kept through app updates. ZDeviceInfoRepo::Init has to run before the
        // first call, or an empty version is what gets stored.
        Cache().installVersion =
            Pool().GetOrSet<std::string>(InstallVersionKey, ZDeviceInfoRepo::Get().AppVersion);
    }
    return *Cache().installVersion;
}

// These names are part of the stored keys built by CountKey, so changing one starts its count
// anew.
std::string ZPlayerInfoRepo::Ad::TypeName(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Reward:
            return "Reward";
        case AdType::AppOpen:
            return "AppOpen";
    }
    return "Unknown";
}

std::string ZPlayerInfoRepo::Ad::CountKey(AdType type) {
    return std::string(AnalyticDataPrefix) + TypeName(type) + "_Ad_Count";
}

int ZPlayerInfoRepo::Ad::AdCountOf(AdType type) {
    std::lock_guard lock(Cache().mutex);
    auto& slot = Cache().adCounts[static_cast<std::size_t>(type)];
    if (!slot) slot = Pool().GetOrSet<int>(CountKey(type), 0);
    return *slot;
}

void ZPlayerInfoRepo::Ad::SetAdCountOf(AdType type, int value) {
    std::lock_guard lock(Cache().mutex);
    Cache().adCounts[static_cast<std::size_t>(type)] = value;
    Pool().Save(CountKey(type), value);
}

int ZPlayerInfoRepo::Ad::IncrementAdCount(AdType type) {
    // The pool does the adding, so concurrent calls each get their own number; the cache only
    // takes over the result.
    const int count = Pool().Compute<int>(
        CountKey(type), [](bool present, int n) { return (present ? n : 0) + 1; });
    std::lock_guard lock(Cache().mutex);
    Cache().adCounts[static_cast<std::size_t>(type)] = count;
    return count;
}

std::optional<double> ZPlayerInfoRepo::Ad::AdLtv() {
    std::lock_guard lock(Cache().mutex);
    if (!Cache().adLtv) {
        Cache().adLtv = Pool().HasKey(AdLtvKey)
                            ? std::optional<double>(Pool().GetOrDefault<double>(AdLtvKey, 0))
                            : std::nullopt;
    }
    return *Cache().adLtv;
}

void ZPlayerInfoRepo::Ad::SetAdLtv(double value) {
    std::lock_guard lock(Cache().mutex);
    Cache().adLtv = std::optional<double>(value);
    Pool().Save(AdLtvKey, value);
}

int ZPlayerInfoRepo::InApp::InAppCount() {
    std::lock_guard lock(Cache().mutex);
    if (!Cache().inAppCount) Cache().inAppCount = Pool().GetOrDefault<int>(InAppCountKey, 0);
    return *Cache().inAppCount;
}

void ZPlayerInfoRepo::InApp::SetInAppCount(int value) {
    std::lock_guard lock(Cache().mutex);
    Cache().inAppCount = value;
    Pool().Save(InAppCountKey, value);
}

InAppData ZPlayerInfoRepo::InApp::InAppLtv() {
    // Not cached, because Update changes the pool alone.
    return Pool().GetOrSet<InAppData>(InAppLtvKey, InAppData{});
}

void ZPlayerInfoRepo::InApp::Update(double amount, const std::string& currency) {
    // With total 5, max 3 and count 2, an amount of 4 gives total 9, max 4 and count 3.
    Pool().Compute<InAppData>(InAppLtvKey, [&](bool present, InAppData data) {
        if (!present) data = InAppData{};
        if (data.isoCurrencyCode == "unknown" && !currency.empty()) data.isoCurrencyCode = currency;
        data.total += amount;
        data.max = std::max(data.max, amount);
        data.count += 1;
        return data;
    });
}

nlohmann::json ZPlayerInfoRepo::SelfDefine::Properties() {
    return Pool().GetOrDefault<nlohmann::json>(PropertiesKey, nlohmann::json::object());
}

void ZPlayerInfoRepo::SelfDefine::SetProperty(const std::string& name,
                                              const nlohmann::json& value) {
    // The whole object is read, changed and stored in one atomic step, so calls that set different
    // names keep each other's values. If the result cannot be written as JSON, the pool keeps the
    // earlier object.
    Pool().Compute<nlohmann::json>(PropertiesKey, [&](bool present, nlohmann::json properties) {
        if (!present || !properties.is_object()) properties = nlohmann::json::object();
        properties[name] = value;
        return properties;
    });
}

}  // namespace publisher_sdk

/*
 * Supplies typed settings, first from a built-in table and, once isActived is set, from the remote
 * config service. Init() starts a chain in which each step begins when the one before has
 * answered: hand over the defaults, fetch, check the result, activate, set isActived. The answers
 * are moved to the main thread before they act on this object. Getters go through TryRead(), while
 * the static ReadBool() and ReadLong() also work without an instance.
 */
#include "services/FirebaseRemoteConfigProvider.h"

#include <ctime>

#include "core/HLog.h"
#include "engine/core/Log.h"
#include "platform/remote_config/RemoteConfigService.h"
#include "services/MainThread.h"

namespace services {

namespace {

platform::RemoteConfigService& Service() {
    return platform::RemoteConfigService::Get();
}

std::string DefaultText(const FirebaseRemoteConfigProvider::DefaultValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    // std::get throws unless the value is an int64_t, so a new alternative in DefaultValue needs
    // its own branch above.
    return std::to_string(std::get<int64_t>(value));
}

/// "2026-01-01 00:00:00" (UTC).
std::string FetchTimeText(int64_t utcMs) {
    std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

template <class T>
const char* TypeName() {
    if constexpr (std::is_same_v<T, bool>) return "boolean";
    if constexpr (std::is_same_v<T, int64_t>) return "integer";
    if constexpr (std::is_same_v<T, double>) return "number";
    return "text";
}

template <class T>
T Convert(const platform::ConfigValue& value) {
    if constexpr (std::is_same_v<T, bool>) return value.BooleanValue();
    if constexpr (std::is_same_v<T, int64_t>) return value.LongValue();
    if constexpr (std::is_same_v<T, double>) return value.DoubleValue();
    if constexpr (std::is_same_v<T, std::string>) return value.StringValue();
}

template <class T>
std::optional<T> FromTable(
    const std::vector<std::pair<std::string, FirebaseRemoteConfigProvider::DefaultValue>>& table,
    const std::string& key) {
    // The first entry with the key decides, even when its type differs: asking for
    // interval_inter_ad as bool gives nullopt, not a conversion.
    for (const auto& [name, value] : table) {
        if (name != key) continue;
        // get_if<T> compiles only for a T the variant can hold, so requests for double or text
        // find nothing in the table.
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int64_t>) {
            if (const T* typed = std::get_if<T>(&value)) return *typed;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void ReadFailed(const std::string& key, const char* type, const std::string& why) {
    engine::Log::Error("Remote config key '" + key + "' has no " + type + " value (" + why + ")");
}

}  // namespace

std::vector<std::pair<std::string, FirebaseRemoteConfigProvider::DefaultValue>>
FirebaseRemoteConfigProvider::BuiltInDefaults() {
    return {
        {"is_enable_app_open_ad", true},
        {"interval_app_open_ad", int64_t{20}},
        {"interval_inter_ad", int64_t{20}},
        {"is_enable_custom_sort_ingredient", false},
        {"delay_show_inter_first_play", int64_t{30}},
        {"is_network_require", true},
        {"level_to_unlock_decorate_room_mode", int64_t{3}},
        {"enable_interleaved_inter_task", false},
        {"is_enable_ump", false},
        {"is_enable_collapsible_banner", true},
        {"is_switch_mrec_to_collapsible", false},
        {"inter_ui_loading_type", int64_t{1}},
        {capping_time_collap_banner, int64_t{20}},
        {is_enable_inter_on_button, true},
    };
}

void FirebaseRemoteConfigProvider::PostAwake() {
    defaults = BuiltInDefaults();
}

std::map<std::string, std::string> FirebaseRemoteConfigProvider::HandedOverDefaults() const {
    std::map<std::string, std::string> texts;
    // A repeated key would keep its last value here while FromTable() returns the first, so keys
    // in the table must be unique.
    for (const auto& [key, value] : defaults) texts[key] = DefaultText(value);
    return texts;
}

void FirebaseRemoteConfigProvider::Init() {
    // Values activated before stay readable until the new ones are active: dropping back to the
    // built-in table in between would flip the ad tunables twice.
    auto life = lifeline_.handle();
    Service().SetDefaultsAsync(HandedOverDefaults(), [this, life] {
        RunOnMainThread("the remote-config fetch",
                        [this, life] { life.Run([this] { FetchDataAsync(); }); });
    });
    core::HLog::Log("Init Firebase Remote Config");
}

// Lets the analytics callback start this provider later. The cast is needed because that caller
// holds a const pointer while Init() is not const.
std::function<void()> FirebaseRemoteConfigProvider::InitHandle() const {
    auto life = lifeline_.handle();
    auto* self = const_cast<FirebaseRemoteConfigProvider*>(this);
    return [self, life] { life.Run([self] { self->Init(); }); };
}

void FirebaseRemoteConfigProvider::FetchDataAsync() {
    core::HLog::Log("Fetching firebase remote data...");
    auto life = lifeline_.handle();
    Service().FetchAsync(0, [this, life](bool completed) {
        RunOnMainThread("the remote-config fetch result", [this, life, completed] {
            life.Run([this, completed] { OnFetched(completed); });
        });
    });
}

// Two separate failures: the call may not complete, or it may complete with a status other than
// Success. Either way isActived keeps its value, so reads stay with the source they had.
void FirebaseRemoteConfigProvider::OnFetched(bool completed) {
    if (!completed) {
        engine::Log::Error("Firebase Remote Config hasn't finished.");
        return;
    }
    const platform::FetchInfo info = Service().Info();
    if (info.lastFetchStatus != platform::LastFetchStatus::Success) {
        engine::Log::Error("Firebase Remote Config was unsuccessful");
        return;
    }
    auto life = lifeline_.handle();
    Service().ActivateAsync([this, life, info](bool) {
        RunOnMainThread("the remote-config activation", [this, life, info] {
            life.Run([this, info] {
                // Set only now, because from here on TryRead() asks the service instead of the
                // table.
                isActived = true;
                engine::Log::Info("Remote data loaded and ready for use. Last fetch time " +
                                  FetchTimeText(info.fetchTimeMs) + ".");
            });
        });
    });
}

// The same switch without a fetch: the defaults go in first, then the given values, and reads use
// the service once this returns.
void FirebaseRemoteConfigProvider::ActivateRemoteValues(std::map<std::string, std::string> values) {
    Service().SetDefaultsAsync(HandedOverDefaults(), {});
    Service().ActivateNow(std::move(values));
    isActived = true;
}

// After activation only the service is asked; it has been handed the same defaults. A value that
// does not convert is logged and gives nullopt, as does a key the table lacks before activation.
template <class T>
std::optional<T> FirebaseRemoteConfigProvider::TryRead(const std::string& key) const {
    if (isActived) {
        const platform::ConfigValue value = Service().GetValue(key);
        try {
            return Convert<T>(value);
        } catch (const platform::FormatException& e) {
            ReadFailed(key, TypeName<T>(), e.what());
            return std::nullopt;
        }
    }
    if (auto found = FromTable<T>(defaults, key)) return found;
    ReadFailed(key, TypeName<T>(), "no built-in default of that type");
    return std::nullopt;
}

// Falls back in two steps: if the activated interval_inter_ad is not a number, TryRead() fails and
// the table supplies 20; a key absent there as well ends as T{}, that is false, 0 or an empty
// text.
template <class T>
T FirebaseRemoteConfigProvider::Read(const std::string& key) const {
    if (auto value = TryRead<T>(key)) return *value;
    return FromTable<T>(defaults, key).value_or(T{});
}

bool FirebaseRemoteConfigProvider::GetBool(const std::string& key) const {
    return Read<bool>(key);
}

int64_t FirebaseRemoteConfigProvider::GetLong(const std::string& key) const {
    return Read<int64_t>(key);
}

double FirebaseRemoteConfigProvider::GetDouble(const std::string& key) const {
    return Read<double>(key);
}

std::string FirebaseRemoteConfigProvider::GetString(const std::string& key) const {
    return Read<std::string>(key);
}

// Unlike Read(), this does not go back to the table when an activated value cannot be converted;
// the literal here is the answer.
int64_t FirebaseRemoteConfigProvider::interval_app_open_ad() const {
    return TryRead<int64_t>("interval_app_open_ad").value_or(20);
}

int64_t FirebaseRemoteConfigProvider::interval_inter_ad() const {
    return TryRead<int64_t>("interval_inter_ad").value_or(30);
}

int64_t FirebaseRemoteConfigProvider::delay_show_inter_first_play() const {
    return TryRead<int64_t>("delay_show_inter_first_play").value_or(30);
}

// Without an instance the table is built afresh for the call: is_network_require gives true, and
// an unknown or non-boolean key gives false with no error line.
bool FirebaseRemoteConfigProvider::ReadBool(const std::string& key) {
    if (const FirebaseRemoteConfigProvider* provider = Instance()) return provider->GetBool(key);
    return FromTable<bool>(BuiltInDefaults(), key).value_or(false);
}

int64_t FirebaseRemoteConfigProvider::ReadLong(const std::string& key) {
    if (const FirebaseRemoteConfigProvider* provider = Instance()) return provider->GetLong(key);
    return FromTable<int64_t>(BuiltInDefaults(), key).value_or(0);
}

}  // namespace services

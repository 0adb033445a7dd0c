#include "services/FirebaseRemoteConfigProvider.h"

#include <charconv>
#include <cstdlib>

#include "core/HLog.h"
#include "engine/core/Log.h"

namespace services {

namespace {

[[noreturn]] void Fail(const std::string& key, const char* type) {
    throw RemoteConfigError("Remote config key '" + key + "' has no " + type + " value");
}

/// The service's guarded reads: the error goes to the platform error log, the caller gets the
/// fallback.
int64_t Guarded(const FirebaseRemoteConfigProvider& provider, const std::string& key,
                int64_t fallback) {
    try {
        return provider.GetLong(key);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return fallback;
    }
}

bool ParseBool(const std::string& text, bool& out) {
    if (text == "true" || text == "1") return out = true, true;
    if (text == "false" || text == "0") return out = false, true;
    return false;
}

bool ParseLong(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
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

void FirebaseRemoteConfigProvider::Init() {
    isActived = false;
    remote_.clear();
    core::HLog::Log("Init Firebase Remote Config");
    FetchDataAsync();
}

void FirebaseRemoteConfigProvider::FetchDataAsync() {
    // The null service never answers a fetch, so the run stays on the built-in defaults.
    core::HLog::Log("Fetching firebase remote data...");
}

void FirebaseRemoteConfigProvider::ActivateRemoteValues(std::map<std::string, std::string> values) {
    remote_ = std::move(values);
    isActived = true;
}

const FirebaseRemoteConfigProvider::DefaultValue* FirebaseRemoteConfigProvider::FindDefault(
    const std::string& key) const {
    for (const auto& [name, value] : defaults) {
        if (name == key) return &value;
    }
    return nullptr;
}

const std::string* FirebaseRemoteConfigProvider::FindRemote(const std::string& key) const {
    if (!isActived) return nullptr;
    auto it = remote_.find(key);
    return it != remote_.end() ? &it->second : nullptr;
}

bool FirebaseRemoteConfigProvider::GetBool(const std::string& key) const {
    if (const std::string* text = FindRemote(key)) {
        bool value = false;
        if (!ParseBool(*text, value)) Fail(key, "boolean");
        return value;
    }
    const DefaultValue* stored = FindDefault(key);
    if (stored == nullptr || !std::holds_alternative<bool>(*stored)) {
        // The activated service answers its empty value for a key it has no default for.
        if (isActived && stored == nullptr) return false;
        Fail(key, "boolean");
    }
    return std::get<bool>(*stored);
}

int64_t FirebaseRemoteConfigProvider::GetLong(const std::string& key) const {
    if (const std::string* text = FindRemote(key)) {
        int64_t value = 0;
        if (!ParseLong(*text, value)) Fail(key, "integer");
        return value;
    }
    const DefaultValue* stored = FindDefault(key);
    if (stored == nullptr || !std::holds_alternative<int64_t>(*stored)) {
        if (isActived && stored == nullptr) return 0;
        Fail(key, "integer");
    }
    return std::get<int64_t>(*stored);
}

double FirebaseRemoteConfigProvider::GetDouble(const std::string& key) const {
    if (const std::string* text = FindRemote(key)) {
        char* end = nullptr;
        double value = std::strtod(text->c_str(), &end);
        if (text->empty() || end != text->c_str() + text->size()) Fail(key, "number");
        return value;
    }
    if (isActived && FindDefault(key) == nullptr) return 0;
    Fail(key, "number");  // the built-in table holds no numbers
}

std::string FirebaseRemoteConfigProvider::GetString(const std::string& key) const {
    if (const std::string* text = FindRemote(key)) return *text;
    if (isActived && FindDefault(key) == nullptr) return "";
    Fail(key, "text");
}

int64_t FirebaseRemoteConfigProvider::interval_app_open_ad() const {
    return Guarded(*this, "interval_app_open_ad", 20);
}

int64_t FirebaseRemoteConfigProvider::interval_inter_ad() const {
    return Guarded(*this, "interval_inter_ad", 30);
}

int64_t FirebaseRemoteConfigProvider::delay_show_inter_first_play() const {
    return Guarded(*this, "delay_show_inter_first_play", 30);
}

bool FirebaseRemoteConfigProvider::ReadBool(const std::string& key) {
    if (const FirebaseRemoteConfigProvider* provider = Instance()) {
        try {
            return provider->GetBool(key);
        } catch (const RemoteConfigError& e) {
            engine::Log::Error(e.what());
            return false;
        }
    }
    for (const auto& [name, value] : BuiltInDefaults()) {
        if (name == key && std::holds_alternative<bool>(value)) return std::get<bool>(value);
    }
    return false;
}

int64_t FirebaseRemoteConfigProvider::ReadLong(const std::string& key) {
    if (const FirebaseRemoteConfigProvider* provider = Instance()) {
        try {
            return provider->GetLong(key);
        } catch (const RemoteConfigError& e) {
            engine::Log::Error(e.what());
            return 0;
        }
    }
    for (const auto& [name, value] : BuiltInDefaults()) {
        if (name == key && std::holds_alternative<int64_t>(value)) return std::get<int64_t>(value);
    }
    return 0;
}

}  // namespace services

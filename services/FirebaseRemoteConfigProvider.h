#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/SingletonDontDestroyMono.h"

namespace services {

/// A read of a key that has no value of the requested type.
class RemoteConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Remote tunables of the ad layer and the game, read at the moment of use. The remote service
/// is null until its simulator exists: reads answer the built-in defaults unless a test (or a
/// later back-end) activates remote values.
class FirebaseRemoteConfigProvider
    : public core::SingletonDontDestroyMono<FirebaseRemoteConfigProvider> {
public:
    using DefaultValue = std::variant<bool, int64_t>;

    static constexpr const char* capping_time_collap_banner = "capping_time_collap_banner";
    static constexpr const char* is_enable_inter_on_button = "is_enable_inter_on_button";

    bool isActived = false;
    /// The built-in defaults, in the order they are handed to the service.
    std::vector<std::pair<std::string, DefaultValue>> defaults;

    void Init();
    void FetchDataAsync();
    /// Stands in for a successful fetch and activation: the remote texts by key, converted on
    /// each read as the service converts them.
    void ActivateRemoteValues(std::map<std::string, std::string> values);

    /// Throw RemoteConfigError for a key without a value of that type.
    bool GetBool(const std::string& key) const;
    int64_t GetLong(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    double GetDouble(const std::string& key) const;

    bool is_enable_app_open_ad() const { return GetBool("is_enable_app_open_ad"); }
    /// 20 when the read fails.
    int64_t interval_app_open_ad() const;
    /// 30 when the read fails.
    int64_t interval_inter_ad() const;
    bool is_enable_custom_sort_ingredient() const {
        return GetBool("is_enable_custom_sort_ingredient");
    }
    /// 30 when the read fails.
    int64_t delay_show_inter_first_play() const;
    bool is_network_require() const { return GetBool("is_network_require"); }
    int64_t level_to_unlock_decorate_room_mode() const {
        return GetLong("level_to_unlock_decorate_room_mode");
    }
    bool enable_interleaved_inter_task() const { return GetBool("enable_interleaved_inter_task"); }
    bool is_enable_ump() const { return GetBool("is_enable_ump"); }
    bool is_enable_collapsible_banner() const { return GetBool("is_enable_collapsible_banner"); }
    bool is_switch_mrec_to_collapsible() const { return GetBool("is_switch_mrec_to_collapsible"); }
    int64_t inter_ui_loading_type() const { return GetLong("inter_ui_loading_type"); }
    int64_t level_to_start_show_ad() const { return GetLong("level_to_start_show_ad"); }
    std::string level_design_order() const { return GetString("level_design_order"); }
    int64_t interval_capping_collapsible_banner() const {
        return GetLong("interval_capping_collapsible_banner");
    }

    /// Through the instance; from the built-in table when no scene holds a provider. False / 0
    /// for a key without a default.
    static bool ReadBool(const std::string& key);
    static int64_t ReadLong(const std::string& key);

    /// The built-in table as it is made at creation.
    static std::vector<std::pair<std::string, DefaultValue>> BuiltInDefaults();

protected:
    void PostAwake() override;

private:
    const DefaultValue* FindDefault(const std::string& key) const;
    /// The activated remote text of a key, or null.
    const std::string* FindRemote(const std::string& key) const;

    std::map<std::string, std::string> remote_;
};

}  // namespace services

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/SingletonDontDestroyMono.h"
#include "services/detail/Lifeline.h"

namespace services {

/// Remote tunables of the ad layer and the game, read at the moment of use: from the built-in
/// defaults until fetched values are activated, then from the remote-configuration service.
/// A read never throws: a missing or wrongly typed value answers the built-in default (or the
/// type's empty value when there is none) with an error line.
class FirebaseRemoteConfigProvider
    : public core::SingletonDontDestroyMono<FirebaseRemoteConfigProvider> {
public:
    using DefaultValue = std::variant<bool, int64_t>;

    static constexpr const char* capping_time_collap_banner = "capping_time_collap_banner";
    static constexpr const char* is_enable_inter_on_button = "is_enable_inter_on_button";

    /// Written on the main thread, read from any.
    std::atomic<bool> isActived{false};
    /// The built-in defaults, in the order they are handed to the service.
    std::vector<std::pair<std::string, DefaultValue>> defaults;

    /// Any thread (the analytics start-up calls it from the vendor's thread). Values activated
    /// earlier stay in force until the new fetch is activated.
    void Init();
    /// A call of Init() that is safe from any thread for as long as this provider exists.
    std::function<void()> InitHandle() const;
    void FetchDataAsync();
    /// Stands in for a successful fetch and activation of these remote texts.
    void ActivateRemoteValues(std::map<std::string, std::string> values);

    bool GetBool(const std::string& key) const;
    int64_t GetLong(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    double GetDouble(const std::string& key) const;

    bool is_enable_app_open_ad() const { return GetBool("is_enable_app_open_ad"); }
    /// 20 when the value cannot be read.
    int64_t interval_app_open_ad() const;
    /// 30 when the value cannot be read.
    int64_t interval_inter_ad() const;
    bool is_enable_custom_sort_ingredient() const {
        return GetBool("is_enable_custom_sort_ingredient");
    }
    /// 30 when the value cannot be read.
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
    void OnFetched(bool completed);
    std::map<std::string, std::string> HandedOverDefaults() const;
    template <class T>
    std::optional<T> TryRead(const std::string& key) const;
    template <class T>
    T Read(const std::string& key) const;

    detail::Lifeline lifeline_;
};

}  // namespace services

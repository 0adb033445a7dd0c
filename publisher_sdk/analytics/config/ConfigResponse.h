#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace publisher_sdk {

/// Configuration values for this player, in insertion order.
using ConfigMap = nlohmann::ordered_json;

/// The A/B gateway's reply: every value for this player and which keys are under test.
struct ConfigResponse {
    std::optional<std::string> runningAbTesting;
    std::vector<std::string> abTestingFields;
    /// Campaign flag name -> on.
    ConfigMap campaignMeta = ConfigMap::object();
    ConfigMap configs = ConfigMap::object();

    const std::vector<std::string>& AbTestingField() const { return abTestingFields; }
    const ConfigMap& CampaignMeta() const { return campaignMeta; }
    const ConfigMap& Configs() const { return configs; }
    /// The configs listed in abTestingFields, in that list's order; absent keys are skipped.
    ConfigMap TestingConfigs() const;
    ConfigMap NonTestConfigs() const;

    ConfigMap ToJson() const;
    /// Members that are missing or of the wrong kind read as empty.
    static ConfigResponse FromJson(const ConfigMap& json);
};

}  // namespace publisher_sdk

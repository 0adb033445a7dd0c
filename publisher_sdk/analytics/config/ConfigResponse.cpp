/*
 * Splits the reply's values into tested and untested ones and converts the reply to and from JSON.
 * The two filters divide configs by abTestingFields, so a key of configs lands in exactly one of
 * them. FromJson reads back what ToJson writes.
 */
#include "publisher_sdk/analytics/config/ConfigResponse.h"

#include <algorithm>

namespace publisher_sdk {

ConfigMap ConfigResponse::TestingConfigs() const {
    ConfigMap out = ConfigMap::object();
    // A key listed twice is written twice to the same entry, so the result holds it once.
    for (const auto& key : abTestingFields) {
        if (auto it = configs.find(key); it != configs.end()) out[key] = *it;
    }
    return out;
}

ConfigMap ConfigResponse::NonTestConfigs() const {
    ConfigMap out = ConfigMap::object();
    for (const auto& [key, value] : configs.items()) {
        if (std::find(abTestingFields.begin(), abTestingFields.end(), key) ==
            abTestingFields.end()) {
            out[key] = value;
        }
    }
    return out;
}

ConfigMap ConfigResponse::ToJson() const {
    ConfigMap json = ConfigMap::object();
    // Null stands for no running test; FromJson accepts just a string here, so null comes back as
    // nullopt.
    json["runningAbTesting"] = runningAbTesting ? ConfigMap(*runningAbTesting) : ConfigMap();
    json["abTestingFields"] = abTestingFields;
    json["campaignMeta"] = campaignMeta;
    json["configs"] = configs;
    return json;
}

ConfigResponse ConfigResponse::FromJson(const ConfigMap& json) {
    ConfigResponse response;
    if (!json.is_object()) return response;
    if (auto it = json.find("runningAbTesting"); it != json.end() && it->is_string()) {
        response.runningAbTesting = it->get<std::string>();
    }
    if (auto it = json.find("abTestingFields"); it != json.end() && it->is_array()) {
        for (const auto& field : *it) {
            if (field.is_string()) response.abTestingFields.push_back(field.get<std::string>());
        }
    }
    if (auto it = json.find("campaignMeta"); it != json.end() && it->is_object()) {
        for (const auto& [key, value] : it->items()) {
            // A flag that isn't a boolean is dropped without rejecting the rest of the reply.
            if (value.is_boolean()) response.campaignMeta[key] = value.get<bool>();
        }
    }
    if (auto it = json.find("configs"); it != json.end() && it->is_object()) {
        response.configs = *it;
    }
    return response;
}

}  // namespace publisher_sdk

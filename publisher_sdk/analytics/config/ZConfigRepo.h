#pragma once

#include <optional>
#include <string>

#include "publisher_sdk/analytics/config/ConfigResponse.h"

namespace publisher_sdk {

/// The A/B configuration of this player: the last stored reply until a pull brings a new one.
/// Any thread; the maps are computed once per reply.
class ZConfigRepo {
public:
    static constexpr const char* Config = "ZORVAN_CONFIG_VER_2_";

    static ConfigMap Configs();
    static ConfigMap NonTestConfigs();
    static ConfigMap TestingConfigs();
    static std::optional<std::string> RunningAbTesting();
    static ConfigMap CampaignMeta();

    /// Replaces the reply and stores it in the data pool.
    static void Save(const ConfigResponse& response);
};

}  // namespace publisher_sdk

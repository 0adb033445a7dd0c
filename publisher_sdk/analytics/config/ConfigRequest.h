#pragma once

#include <optional>
#include <string>

#include "publisher_sdk/analytics/config/ConfigResponse.h"

namespace publisher_sdk {

/// What the A/B gateway is told about the player; filled from the repositories when made.
class ConfigRequest {
public:
    static constexpr const char* Host = "abtesting";
    static constexpr const char* Path = "/kapigateway/abtestingservice/sdk-request/get-config";

    ConfigRequest();

    std::optional<std::string> runningAbTesting;
    std::string packageName;
    ConfigMap abTestingConfigs;
    ConfigMap campaignMeta;
    /// The player's description, in a fixed order, then the self-defined properties.
    ConfigMap properties;

    ConfigMap ToJson() const;
    std::string ToJsonText() const { return ToJson().dump(); }

    /// Posts the request (blocking, for workers). Throws ZSdkException when no reply arrives,
    /// the status is not a success, or the reply is not an object with "configs": such a reply
    /// must not replace what is stored.
    ConfigResponse Connect() const;
};

}  // namespace publisher_sdk

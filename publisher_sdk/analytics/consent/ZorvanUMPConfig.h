#pragma once

#include "publisher_sdk/analytics/config/ZorvanConfig.h"

namespace publisher_sdk {

/// The consent switches of the A/B configuration.
class ZorvanUMPConfig : public ZorvanConfig {
public:
    /// A `ConfigResult` value.
    int z_ump_consent = 1;
    /// Ask for consent again, once per install.
    bool z_reset_cmp = false;

protected:
    void ReadFrom(const ConfigMap& configs) override;
};

}  // namespace publisher_sdk

/*
 * Fills the two consent switches from a configuration map, under keys spelled like the fields.
 */
#include "publisher_sdk/analytics/consent/ZorvanUMPConfig.h"

namespace publisher_sdk {

void ZorvanUMPConfig::ReadFrom(const ConfigMap& configs) {
    Read(configs, "z_ump_consent", z_ump_consent);
    Read(configs, "z_reset_cmp", z_reset_cmp);
}

}  // namespace publisher_sdk

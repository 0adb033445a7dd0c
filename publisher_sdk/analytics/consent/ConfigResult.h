#pragma once

namespace publisher_sdk {

/// The consent path chosen by the A/B value "z_ump_consent".
enum class ConfigResult { None = 0, MediationWithoutCmp = 1, MediationWithCmp = 2 };

}  // namespace publisher_sdk

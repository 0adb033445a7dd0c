#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace services {

/// Scripts the simulated vendors from a JSON document, so a person can try "the remote fetch
/// fails" or "consent is required" without rebuilding:
///
///     {"analytics": {"dependencyStatus": "UnavailableMissing", "dependencyLatency": 0.5},
///      "remoteConfig": {"fetch": "failure", "latency": 1.5, "fetchTimeMs": 1767225600000,
///                       "values": {"interval_inter_ad": 45, "is_enable_ump": true}},
///      "consent": {"required": true, "updateError": {"code": 1, "message": "offline"},
///                  "dismissError": null, "canRequestAds": true,
///                  "additionalConsent": "2~2878.1301~dv.", "privacyOptionsRequired": false,
///                  "updateLatency": 0.3, "formLatency": 2}}
///
/// Every member is optional. A member of the wrong type or an unknown name is skipped with an
/// error line; the rest still applies.
class VendorScript {
public:
    /// The environment variable that names the file in the running game.
    static constexpr const char* FileVariable = "MIXSIP_VENDORS_FILE";

    /// Applies to the current runtime's simulators; false (with an error line) for a document
    /// that is not a JSON object.
    static bool Apply(const nlohmann::json& script);
    /// A missing or unreadable file leaves the simulators as they are, with an error line.
    static bool ApplyFile(const std::filesystem::path& file);
    /// The file named by MIXSIP_VENDORS_FILE; empty when unset.
    static std::filesystem::path FileFromEnvironment();
};

}  // namespace services

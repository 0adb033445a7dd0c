/*
 * Turns a JSON document into settings on the simulated analytics, remote configuration and consent
 * services. ApplyFile reads and parses the text, Apply hands each known section to its own
 * function, and that function copies the service's current script, overwrites the members the JSON
 * names and stores the copy back. Applying a second document therefore adds to the first instead
 * of resetting it. Bad input is logged member by member and never stops the rest.
 */
#include "services/simulated/VendorScript.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/consent/ConsentService.h"
#include "platform/remote_config/RemoteConfigService.h"

namespace services {

namespace {

// The place and the reason join into one sentence, for example "consent.formLatency has the wrong
// type ("soon"); skipped".
void Bad(const std::string& where, const std::string& why) {
    engine::Log::Error("Vendor script: " + where + " " + why + "; skipped");
}

/// Sets `out` from `object[key]` when present and of type T.
template <class T>
void Take(const nlohmann::json& object, const char* key, const std::string& where, T& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    // The conversion throws before the assignment happens, so a value of the wrong type leaves the
    // caller's setting as it was. Numbers convert between kinds: an integer 2 is accepted for a
    // fractional latency.
    try {
        out = it->get<T>();
    } catch (const std::exception&) {
        Bad(where + "." + key, "has the wrong type (" + it->dump() + ")");
    }
}

// Matches the text exactly, case included: "failure" is found in the fetch table, "Failure" is
// reported as unknown and leaves the setting alone.
template <class E, size_t N>
void TakeEnum(const nlohmann::json& object, const char* key, const std::string& where,
              const std::pair<const char*, E> (&names)[N], E& out) {
    std::string name;
    Take(object, key, where, name);
    // The name is still empty when the key is absent, null or of the wrong type. Take has already
    // logged the last case, so nothing more is said here.
    if (name.empty()) return;
    for (const auto& [text, value] : names) {
        if (name == text) {
            out = value;
            return;
        }
    }
    Bad(where + "." + key, "names no known value ('" + name + "')");
}

// Tells three cases apart, which Take cannot: a missing key keeps the current error, an explicit
// null clears it so the step succeeds again, and an object replaces it.
std::optional<platform::FormError> TakeError(const nlohmann::json& object, const char* key,
                                             const std::string& where,
                                             std::optional<platform::FormError> current) {
    auto it = object.find(key);
    if (it == object.end()) return current;
    if (it->is_null()) return std::nullopt;
    if (!it->is_object()) {
        Bad(where + "." + key, "is not an object with code and message");
        return current;
    }
    // Members left out of the object keep these defaults, not those of the current error: {"code":
    // 7} gives code 7 with the message "simulated error".
    platform::FormError error{1, "simulated error"};
    Take(*it, "code", where + "." + key, error.code);
    Take(*it, "message", where + "." + key, error.message);
    return error;
}

/// The text the server would hold for a JSON value.
std::string ServerText(const nlohmann::json& value) {
    // A string is taken as it is because dump() would wrap it in quotes. Other values use their
    // JSON spelling: 45 becomes "45" and true becomes "true".
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

void ApplyAnalytics(const nlohmann::json& json) {
    static const std::pair<const char*, platform::DependencyStatus> statuses[] = {
        {"Available", platform::DependencyStatus::Available},
        {"UnavailableDisabled", platform::DependencyStatus::UnavailableDisabled},
        {"UnavailableInvalid", platform::DependencyStatus::UnavailableInvalid},
        {"UnavailableMissing", platform::DependencyStatus::UnavailableMissing},
        {"UnavailablePermission", platform::DependencyStatus::UnavailablePermission},
        {"UnavailableUpdating", platform::DependencyStatus::UnavailableUpdating},
        {"UnavailableOther", platform::DependencyStatus::UnavailableOther},
    };
    // A copy, so the service sees no half-changed script: it gets the result in one step from
    // SetScript below.
    auto script = platform::AnalyticsService::Get().script();
    TakeEnum(json, "dependencyStatus", "analytics", statuses, script.dependencyStatus);
    Take(json, "dependencyLatency", "analytics", script.dependencyLatency);
    platform::AnalyticsService::Get().SetScript(script);
}

void ApplyRemoteConfig(const nlohmann::json& json) {
    static const std::pair<const char*, platform::FetchOutcome> outcomes[] = {
        {"success", platform::FetchOutcome::Success},
        {"failure", platform::FetchOutcome::Failure},
        {"incomplete", platform::FetchOutcome::Incomplete},
    };
    auto script = platform::RemoteConfigService::Get().script();
    TakeEnum(json, "fetch", "remoteConfig", outcomes, script.fetchOutcome);
    Take(json, "latency", "remoteConfig", script.fetchLatency);
    // Zero doubles as "not given": an absent, null, mistyped, zero or negative time leaves the
    // script's own fetch time in place.
    int64_t fetchTime = 0;
    Take(json, "fetchTimeMs", "remoteConfig", fetchTime);
    if (fetchTime > 0) script.fetchTimeMs = fetchTime;
    if (auto values = json.find("values"); values != json.end()) {
        if (values->is_object()) {
            // Iterators are used because a range-for over a JSON object yields the values without
            // their keys. Keys are set one by one, so server values from an earlier script stay
            // unless named again.
            for (auto it = values->begin(); it != values->end(); ++it) {
                script.serverValues[it.key()] = ServerText(*it);
            }
        } else {
            Bad("remoteConfig.values", "is not an object");
        }
    }
    platform::RemoteConfigService::Get().SetScript(script);
}

void ApplyConsent(const nlohmann::json& json) {
    auto script = platform::ConsentService::Get().script();
    // The flag can express just two of the statuses, so without this check a document that omits
    // it could overwrite a different status already set.
    if (json.contains("required")) {
        bool required = script.statusAfterUpdate == platform::ConsentStatus::Required;
        Take(json, "required", "consent", required);
        script.statusAfterUpdate =
            required ? platform::ConsentStatus::Required : platform::ConsentStatus::NotRequired;
    }
    script.updateError = TakeError(json, "updateError", "consent", script.updateError);
    script.dismissError = TakeError(json, "dismissError", "consent", script.dismissError);
    Take(json, "canRequestAds", "consent", script.canRequestAds);
    Take(json, "additionalConsent", "consent", script.additionalConsent);
    Take(json, "privacyOptionsRequired", "consent", script.privacyOptionsRequired);
    Take(json, "updateLatency", "consent", script.updateLatency);
    Take(json, "formLatency", "consent", script.formLatency);
    platform::ConsentService::Get().SetScript(script);
}

}  // namespace

bool VendorScript::Apply(const nlohmann::json& script) {
    if (!script.is_object()) {
        engine::Log::Error("Vendor script: the document is not a JSON object; nothing applied");
        return false;
    }
    using Section = void (*)(const nlohmann::json&);
    // This table fixes the order in which sections apply, whatever their order in the document. A
    // new vendor needs a row here, or its section is reported as unknown below.
    const std::pair<const char*, Section> sections[] = {
        {"analytics", &ApplyAnalytics},
        {"remoteConfig", &ApplyRemoteConfig},
        {"consent", &ApplyConsent},
    };
    for (const auto& [name, apply] : sections) {
        auto it = script.find(name);
        if (it == script.end()) continue;
        if (it->is_object()) {
            apply(*it);
        } else {
            Bad(name, "is not an object");
        }
    }
    // A second pass over the document's own keys catches misspelt sections, which the lookups
    // above would pass over in silence.
    for (auto it = script.begin(); it != script.end(); ++it) {
        bool known = false;
        for (const auto& [name, apply] : sections) known = known || it.key() == name;
        if (!known) Bad(it.key(), "is no simulated vendor");
    }
    // True means the document was an object, even if some or all of its members were skipped.
    return true;
}

bool VendorScript::ApplyFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("Vendor script: cannot read " + file.string() + "; vendors unscripted");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, a syntax error comes back as a discarded value. An empty file
    // ends up there too, since empty text is not valid JSON.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        engine::Log::Error("Vendor script: " + file.string() + " is not JSON; vendors unscripted");
        return false;
    }
    // Valid JSON can still be refused here, for example an array; Apply logs that itself, so just
    // the success line is left to write.
    const bool applied = Apply(json);
    if (applied) engine::Log::Info("Vendor script: " + file.string() + " applied");
    return applied;
}

std::filesystem::path VendorScript::FileFromEnvironment() {
    const char* value = std::getenv(FileVariable);
    // Building a path from a null pointer is undefined, so an unset variable is turned into an
    // empty path, which InstallSimulatedServices takes as "no script".
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace services

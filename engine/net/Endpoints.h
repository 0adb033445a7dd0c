#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Server hosts by name ("analytics", "config", ...). None is built in: each comes, first match
/// wins, from a test override, the environment variable MIXSIP_HOST_<NAME>, or the "hosts"
/// object of a JSON config file, {"hosts": {"analytics": "https://..."}}. Thread-safe.
/// Overrides and the chosen file belong to the current runtime; without one, lookups use the
/// environment and MIXSIP_ENDPOINTS_FILE, and changes are dropped with an error line.
class Endpoints {
public:
    /// Empty when unset. An empty environment variable counts as unset.
    static std::string Host(std::string_view name);
    /// Host and path joined by exactly one '/'; empty when the host is unset.
    static std::string Url(std::string_view name, std::string_view path);

    /// An override wins even when empty, so a test can switch an endpoint off.
    static void SetOverride(std::string_view name, std::string_view value);
    static void ClearOverrides();

    /// Takes precedence over MIXSIP_ENDPOINTS_FILE; an empty path goes back to it. The file is
    /// (re)read on the next lookup. An unreadable or malformed file logs one warning and adds
    /// no hosts; entries that are not strings are skipped with a warning.
    static void SetConfigFile(const std::filesystem::path& path);

    /// "MIXSIP_HOST_" + name upper-cased, anything else than a letter or digit as '_'.
    static std::string EnvironmentVariable(std::string_view name);
};

}  // namespace engine

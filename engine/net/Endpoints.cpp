/*
 * Resolves a server name to its host and joins hosts with paths. Host tries the stored overrides,
 * then the environment, then FileHost, which loads the JSON file on demand and keeps the result.
 * Overrides, the chosen path and the loaded hosts share one State held by the runtime and guarded
 * by its mutex. Changes go through ForChange, which reports a missing runtime, while lookups fall
 * back to a temporary State.
 */
#include "engine/net/Endpoints.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"

namespace engine {

namespace {

constexpr const char* kConfigFileVariable = "MIXSIP_ENDPOINTS_FILE";

using HostMap = std::map<std::string, std::string, std::less<>>;

struct State {
    std::mutex mutex;
    HostMap overrides;
    // Empty means no file was chosen, so FileHost asks the environment variable instead.
    std::filesystem::path configFile;
    // Read once per path, so a broken file warns once rather than on every lookup.
    std::optional<std::filesystem::path> loadedFrom;
    HostMap fileHosts;
};

// The current runtime's state; null without a runtime.
State* Current() {
    return FindService<State>();
}

// Null, logged, when no runtime exists to keep the change.
State* ForChange(const char* what) {
    // Checked before Service is asked for the state, so a change without a runtime ends in a log
    // line and a null result.
    if (Runtime::Current() == nullptr) {
        Log::Error(std::string("Endpoints: no runtime to keep the ") + what +
                   "; create the runtime first");
        return nullptr;
    }
    return &Service<State>();
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// An unset variable and one holding only whitespace both come back empty, so callers need a single
// test.
std::string Environment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? Trimmed(value) : std::string();
}

void WarnUnusable(const std::filesystem::path& file, std::string_view why) {
    Log::Warning("Endpoints: config file " + file.string() + " " + std::string(why) +
                 "; no hosts are taken from it");
}

HostMap LoadHosts(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        WarnUnusable(file, "cannot be read");
        return {};
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        WarnUnusable(file, std::string("is not valid JSON (") + e.what() + ")");
        return {};
    }
    const auto hosts = document.is_object() ? document.find("hosts") : document.end();
    // The end test must come first, because an end iterator may not be dereferenced. A document
    // that is not an object takes this path as well.
    if (hosts == document.end() || !hosts->is_object()) {
        WarnUnusable(file, "has no \"hosts\" object");
        return {};
    }
    HostMap result;
    std::string skipped;
    for (const auto& [name, value] : hosts->items()) {
        if (value.is_string()) {
            result[name] = Trimmed(value.get<std::string>());
        } else {
            // Names are collected so that one warning covers all of them, and the usable hosts are
            // still kept.
            skipped += (skipped.empty() ? "" : ", ") + name;
        }
    }
    if (!skipped.empty()) {
        Log::Warning("Endpoints: config file " + file.string() +
                     ": hosts that are not strings are ignored: " + skipped);
    }
    return result;
}

// With a shared State the caller must hold its mutex, since this may replace fileHosts and
// loadedFrom.
std::string FileHost(State& state, std::string_view name) {
    std::filesystem::path file = state.configFile;
    if (file.empty()) file = Environment(kConfigFileVariable);
    if (file.empty()) return {};
    if (state.loadedFrom != file) {
        state.fileHosts = LoadHosts(file);
        // Set even when loading failed, so the empty result is kept too. A different path, or a
        // call to SetConfigFile, triggers another read.
        state.loadedFrom = file;
    }
    const auto found = state.fileHosts.find(name);
    return found == state.fileHosts.end() ? std::string() : found->second;
}

}  // namespace

std::string Endpoints::Host(std::string_view name) {
    State* state = Current();
    if (state == nullptr) {
        // No runtime: nothing was set, and the file is read for this lookup only.
        if (std::string fromEnvironment = Environment(EnvironmentVariable(name).c_str());
            !fromEnvironment.empty()) {
            return fromEnvironment;
        }
        State once;
        return FileHost(once, name);
    }
    // Held through the file lookup as well, because two threads could otherwise reload fileHosts
    // at once.
    std::lock_guard lock(state->mutex);
    // Being present is enough here, whereas an empty environment value falls through to the file.
    if (const auto found = state->overrides.find(name); found != state->overrides.end()) {
        return found->second;
    }
    if (std::string fromEnvironment = Environment(EnvironmentVariable(name).c_str());
        !fromEnvironment.empty()) {
        return fromEnvironment;
    }
    return FileHost(*state, name);
}

std::string Endpoints::Url(std::string_view name, std::string_view path) {
    std::string host = Host(name);
    // With an empty path the host is returned as it is, including any trailing slash.
    if (host.empty() || path.empty()) return host;
    while (!host.empty() && host.back() == '/') host.pop_back();
    const auto start = path.find_first_not_of('/');
    // Slashes were stripped from the end of the host and are skipped at the start of the path:
    // "host//" and "/v1/x" give "host/v1/x", and a path of only slashes gives "host/".
    return host + "/" + std::string(start == std::string_view::npos ? "" : path.substr(start));
}

void Endpoints::SetOverride(std::string_view name, std::string_view value) {
    State* state = ForChange("endpoint override");
    if (state == nullptr) return;
    std::lock_guard lock(state->mutex);
    // Trimming turns a value of only whitespace into an empty override, and setting a name twice
    // keeps the later value.
    state->overrides.insert_or_assign(std::string(name), Trimmed(value));
}

void Endpoints::ClearOverrides() {
    State* state = Current();
    // Without a runtime there is nothing to clear, so this returns without an error line.
    if (state == nullptr) return;
    std::lock_guard lock(state->mutex);
    state->overrides.clear();
}

void Endpoints::SetConfigFile(const std::filesystem::path& path) {
    State* state = ForChange("endpoints file");
    if (state == nullptr) return;
    std::lock_guard lock(state->mutex);
    state->configFile = path;
    // Forgetting the loaded path makes even the same path be read again, which picks up edits to
    // the file.
    state->loadedFrom.reset();
    state->fileHosts.clear();
}

// Example: "cdn-eu2" becomes MIXSIP_HOST_CDN_EU2. Distinct names can share a variable, as "a-b"
// and "a_b" do.
std::string Endpoints::EnvironmentVariable(std::string_view name) {
    std::string variable = "MIXSIP_HOST_";
    for (const char c : name) {
        if (c >= 'a' && c <= 'z') {
            variable += static_cast<char>(c - 'a' + 'A');
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            variable += c;
        } else {
            variable += '_';
        }
    }
    return variable;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/remote_config/ConfigValue.h"

namespace platform {

/// How a scripted fetch ends: values arrive, the vendor reports a failed fetch, or the fetch
/// task never completes (cancelled or faulted).
enum class FetchOutcome { Success, Failure, Incomplete };
enum class LastFetchStatus { Success, Failure, Pending };

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    /// UTC milliseconds of the last successful fetch; 0 before one.
    int64_t fetchTimeMs = 0;
};

/// Simulated remote-configuration vendor: in-app defaults, scripted server values (texts, so a
/// server can send a wrongly typed one), fetch with an outcome and a latency, activation.
/// Completions run on the vendor thread. Any thread; one per runtime.
class RemoteConfigService {
public:
    struct Script {
        std::map<std::string, std::string> serverValues;
        FetchOutcome fetchOutcome = FetchOutcome::Success;
        /// Real seconds before a fetch completes.
        double fetchLatency = 0;
        /// The fetch time reported; the wall clock at the fetch when unset.
        std::optional<int64_t> fetchTimeMs;
    };

    static RemoteConfigService& Get();

    void SetScript(Script script);
    Script script() const;

    void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done);
    /// `done(completed)`: false when the fetch task did not complete.
    void FetchAsync(double cacheExpirationSeconds, std::function<void(bool completed)> done);
    FetchInfo Info() const;
    /// Makes the fetched values the active ones; `done(changed)`.
    void ActivateAsync(std::function<void(bool changed)> done);
    ConfigValue GetValue(const std::string& key) const;
    /// Values made active at once, as a fetch and activation would leave them (tests, tools).
    void ActivateNow(std::map<std::string, std::string> values);

    int Fetches() const;
    double LastCacheExpiration() const;
    int Activations() const;
    std::map<std::string, std::string> Defaults() const;

private:
    struct State {
        mutable std::mutex mutex;
        Script script;
        std::map<std::string, std::string> defaults;
        std::optional<std::map<std::string, std::string>> fetched;
        std::map<std::string, std::string> active;
        FetchInfo info;
        int fetches = 0;
        double lastCacheExpiration = -1;
        int activations = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform

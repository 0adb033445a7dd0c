/*
 * Moves configuration through two stages: a successful fetch only parks the server's values, and
 * an activation makes them the active set that lookups see. Defaults are kept apart and fill in
 * for keys the active set lacks. Fetch and activation do their work on the vendor worker under the
 * shared state's mutex and call back after releasing it, so a callback may call this service
 * again. New values become visible only if activation follows the fetch.
 */
#include "platform/remote_config/RemoteConfigService.h"

#include <cmath>
#include <utility>

#include "engine/core/Service.h"
#include "engine/core/WallClock.h"
#include "platform/vendor/VendorWorker.h"

namespace platform {

RemoteConfigService& RemoteConfigService::Get() {
    return engine::Service<RemoteConfigService>();
}

void RemoteConfigService::SetScript(Script script) {
    std::lock_guard lock(state_->mutex);
    state_->script = std::move(script);
}

RemoteConfigService::Script RemoteConfigService::script() const {
    std::lock_guard lock(state_->mutex);
    return state_->script;
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                           std::function<void()> done) {
    {
        std::lock_guard lock(state_->mutex);
        // Replaces the whole earlier set at once, so lookups see the new defaults even before the
        // completion runs.
        state_->defaults = std::move(defaults);
    }
    VendorWorker::Get().Post([done = std::move(done)] {
        if (done) done();
    });
}

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds,
                                     std::function<void(bool)> done) {
    Script now;
    {
        std::lock_guard lock(state_->mutex);
        ++state_->fetches;
        state_->lastCacheExpiration = cacheExpirationSeconds;
        now = state_->script;
    }
    // Fixed at request time as the expected moment of the answer: with a latency of 1.5 seconds,
    // the current time plus 1500 ms. A scripted time takes precedence.
    const int64_t fetchTime =
        now.fetchTimeMs.value_or(engine::WallClock::Current().UtcMilliseconds() +
                                 static_cast<int64_t>(std::llround(now.fetchLatency * 1000)));
    VendorWorker::Get().PostAfter(
        now.fetchLatency, [state = state_, now, fetchTime, done = std::move(done)] {
            {
                std::lock_guard lock(state->mutex);
                if (now.fetchOutcome == FetchOutcome::Success) {
                    state->fetched = now.serverValues;
                    state->info = {LastFetchStatus::Success, fetchTime};
                } else if (now.fetchOutcome == FetchOutcome::Failure) {
                    // Only the status changes: the time of the last success and any values parked
                    // by an earlier fetch remain. An Incomplete outcome changes neither.
                    state->info.lastFetchStatus = LastFetchStatus::Failure;
                }
            }
            // True means the fetch finished, not that it succeeded; Failure also gives true, and
            // Info() tells the two apart.
            if (done) done(now.fetchOutcome != FetchOutcome::Incomplete);
        });
}

FetchInfo RemoteConfigService::Info() const {
    std::lock_guard lock(state_->mutex);
    return state_->info;
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
    VendorWorker::Get().Post([state = state_, done = std::move(done)] {
        bool changed = false;
        {
            std::lock_guard lock(state->mutex);
            ++state->activations;
            if (state->fetched) {
                // Compared before the move empties the source. Fetching values equal to the active
                // ones reports false, as does activating with nothing parked.
                changed = *state->fetched != state->active;
                state->active = std::move(*state->fetched);
                // A moved-from optional still holds a value, so without the reset a second
                // activation would install the leftover map.
                state->fetched.reset();
            }
        }
        if (done) done(changed);
    });
}

// Active values win over defaults, even when the active text is empty; a key in neither gives a
// static value.
ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    if (auto it = state_->active.find(key); it != state_->active.end()) {
        return {it->second, ValueSource::RemoteValue};
    }
    if (auto it = state_->defaults.find(key); it != state_->defaults.end()) {
        return {it->second, ValueSource::DefaultValue};
    }
    return {};
}

// Installs values at once, without the worker or the activation count, and drops any parked fetch
// so that a later ActivateAsync cannot overwrite them with it.
void RemoteConfigService::ActivateNow(std::map<std::string, std::string> values) {
    std::lock_guard lock(state_->mutex);
    state_->active = std::move(values);
    state_->fetched.reset();
}

int RemoteConfigService::Fetches() const {
    std::lock_guard lock(state_->mutex);
    return state_->fetches;
}

double RemoteConfigService::LastCacheExpiration() const {
    std::lock_guard lock(state_->mutex);
    return state_->lastCacheExpiration;
}

int RemoteConfigService::Activations() const {
    std::lock_guard lock(state_->mutex);
    return state_->activations;
}

std::map<std::string, std::string> RemoteConfigService::Defaults() const {
    std::lock_guard lock(state_->mutex);
    return state_->defaults;
}

}  // namespace platform

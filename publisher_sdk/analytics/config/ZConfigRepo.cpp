/*
 * Keeps the last A/B reply in memory, backed by the data pool, and derives three maps from it on
 * demand. The first read loads the stored text through Response; Lazy then fills the slot that was
 * asked for and hands out a copy. Save replaces the reply and empties the slots, so the next read
 * computes from the new one.
 */
#include "publisher_sdk/analytics/config/ZConfigRepo.h"

#include <functional>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "publisher_sdk/core/data/ZDataPool.h"

namespace publisher_sdk {

namespace {

struct RepoState {
    std::mutex mutex;
    std::optional<ConfigResponse> response;
    std::optional<ConfigMap> configs;
    std::optional<ConfigMap> nonTestConfigs;
    std::optional<ConfigMap> testingConfigs;
};

// Text that is missing, broken or not an object leads to an empty response, which is written back
// at once, so the next load finds a readable object.
ConfigResponse LoadStored() {
    auto& pool = ZDataPool::Instance();
    if (auto text = pool.StoredText(ZConfigRepo::Config)) {
        ConfigMap json = ConfigMap::parse(*text, nullptr, false);
        if (json.is_object()) return ConfigResponse::FromJson(json);
        engine::Log::Error("Zorvan: stored A/B configuration unreadable; starting empty");
    }
    ConfigResponse empty;
    pool.Save(ZConfigRepo::Config, nlohmann::json::parse(empty.ToJson().dump()));
    return empty;
}

// Callers hold state.mutex.
const ConfigResponse& Response(RepoState& state) {
    if (!state.response) state.response = LoadStored();
    return *state.response;
}

// The slot is a member pointer, so one function serves the three caches. The mutex isn't
// recursive: compute must not call back into ZConfigRepo.
template <class F>
ConfigMap Lazy(std::optional<ConfigMap> RepoState::*slot, F&& compute) {
    auto& state = engine::Service<RepoState>();
    std::lock_guard lock(state.mutex);
    auto& cached = state.*slot;
    if (!cached) cached = compute(Response(state));
    return *cached;
}

}  // namespace

ConfigMap ZConfigRepo::Configs() {
    return Lazy(&RepoState::configs, [](const ConfigResponse& r) { return r.Configs(); });
}

ConfigMap ZConfigRepo::NonTestConfigs() {
    return Lazy(&RepoState::nonTestConfigs,
                [](const ConfigResponse& r) { return r.NonTestConfigs(); });
}

ConfigMap ZConfigRepo::TestingConfigs() {
    return Lazy(&RepoState::testingConfigs,
                [](const ConfigResponse& r) { return r.TestingConfigs(); });
}

std::optional<std::string> ZConfigRepo::RunningAbTesting() {
    auto& state = engine::Service<RepoState>();
    std::lock_guard lock(state.mutex);
    return Response(state).runningAbTesting;
}

ConfigMap ZConfigRepo::CampaignMeta() {
    auto& state = engine::Service<RepoState>();
    std::lock_guard lock(state.mutex);
    return Response(state).CampaignMeta();
}

void ZConfigRepo::Save(const ConfigResponse& response) {
    auto& state = engine::Service<RepoState>();
    std::lock_guard lock(state.mutex);
    // Reply and slots change under one lock, so no reader sees a new reply with old maps.
    state.response = response;
    state.configs.reset();
    state.nonTestConfigs.reset();
    state.testingConfigs.reset();
    ZDataPool::Instance().Save(Config, nlohmann::json::parse(response.ToJson().dump()));
}

}  // namespace publisher_sdk

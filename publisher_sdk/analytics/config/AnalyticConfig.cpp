/*
 * Fills the two warehouse switches from the merged configuration and hands out copies of them to
 * callers on any thread. Until AssignEvent has run, Instance falls back to the shared ZorvanConfig
 * cache; afterwards it returns the copy in AnalyticConfigState, which the update event replaces
 * after a pull. The state's mutex guards that copy.
 */
#include "publisher_sdk/analytics/config/AnalyticConfig.h"

#include <mutex>
#include <optional>

#include "engine/core/Service.h"
#include "engine/core/Signal.h"

namespace publisher_sdk {

namespace {

struct AnalyticConfigState {
    std::mutex mutex;
    std::optional<AnalyticConfig> current;
    engine::Connection onUpdate;
    bool assigned = false;
};

}  // namespace

void AnalyticConfig::ReadFrom(const ConfigMap& configs) {
    Read(configs, "zCoreAnalyticShouldNotSendLogToServer", zCoreAnalyticShouldNotSendLogToServer);
    Read(configs, "zCoreAnalyticActionLogEnable", zCoreAnalyticActionLogEnable);
}

AnalyticConfig AnalyticConfigs::Instance() {
    auto& state = engine::Service<AnalyticConfigState>();
    {
        std::lock_guard lock(state.mutex);
        if (state.current) return *state.current;
    }
    return ZorvanConfig::Instance<AnalyticConfig>();
}

void AnalyticConfigs::AssignEvent() {
    auto& state = engine::Service<AnalyticConfigState>();
    std::lock_guard lock(state.mutex);
    // A second call would add another subscription, so it returns here.
    if (state.assigned) return;
    state.assigned = true;
    state.current = ZorvanConfig::Instance<AnalyticConfig>();
    state.onUpdate = ZorvanConfig::OnUpdateFromNet().Add([] {
        // Built before the mutex is taken, so readers don't wait for it.
        auto fresh = ZorvanConfig::Instance<AnalyticConfig>();
        auto& s = engine::Service<AnalyticConfigState>();
        std::lock_guard inner(s.mutex);
        s.current = fresh;
    });
}

}  // namespace publisher_sdk

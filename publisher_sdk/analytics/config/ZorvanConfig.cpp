/*
 * Holds the shared state behind the typed configurations and builds the text of the values under
 * test. That text is made on first use and kept until ResetAbTestingString; an empty text counts
 * as not built and is computed again on the next call. The locker is taken before ZConfigRepo's
 * own mutex, and taking them the other way round elsewhere could deadlock.
 */
#include "publisher_sdk/analytics/config/ZorvanConfig.h"

#include <atomic>

#include "engine/core/Service.h"

namespace publisher_sdk {

namespace {

struct ConfigState {
    ZorvanConfig::ConfigCache cache;
    std::mutex locker;
    std::string abTestString;
    std::atomic<ExecState> updateFromNet{ExecState::NotStarted};
    ZEvent onUpdateFromNet;
};

ConfigState& SharedConfigState() {
    return engine::Service<ConfigState>();
}

}  // namespace

ZorvanConfig::ConfigCache& ZorvanConfig::Cache() {
    return SharedConfigState().cache;
}

std::mutex& ZorvanConfig::Locker() {
    return SharedConfigState().locker;
}

ExecState ZorvanConfig::UpdateFromNet() {
    return SharedConfigState().updateFromNet.load();
}

void ZorvanConfig::SetUpdateFromNet(ExecState state) {
    SharedConfigState().updateFromNet.store(state);
}

ZEvent& ZorvanConfig::OnUpdateFromNet() {
    return SharedConfigState().onUpdateFromNet;
}

std::string ZorvanConfig::AbTestingString() {
    ConfigState& state = SharedConfigState();
    std::lock_guard lock(state.locker);
    if (state.abTestString.empty()) {
        std::string text;
        const ConfigMap testing = ZConfigRepo::TestingConfigs();
        // {"a": 1, "b": true} gives "a:1_b:True_" and, once the last separator is dropped,
        // "a:1_b:True".
        for (auto it = testing.cbegin(); it != testing.cend(); ++it) {
            text += it.key() + ":" + ConfigValueText(*it) + "_";
        }
        if (!text.empty()) text.pop_back();
        state.abTestString = text;
    }
    return state.abTestString;
}

void ZorvanConfig::ResetAbTestingString() {
    // Doesn't lock by itself: the mutex isn't recursive, so locking here would block a caller that
    // holds it.
    SharedConfigState().abTestString.clear();
}

std::string ConfigValueText(const ConfigMap& value) {
    // Returned without the quotes that dump would add.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return "";
    return value.dump();
}

}  // namespace publisher_sdk

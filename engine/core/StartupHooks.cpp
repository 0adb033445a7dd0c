#include "engine/core/StartupHooks.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Hook {
    StartupPhase phase;
    std::string name;
    std::function<void()> run;
};

std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}

}  // namespace

void StartupHooks::Register(StartupPhase phase, std::string name, std::function<void()> hook) {
    Hooks().push_back({phase, std::move(name), std::move(hook)});
}

void StartupHooks::Run(StartupPhase phase) {
    auto hooks = Hooks();
    for (auto& hook : hooks) {
        if (hook.phase != phase || !hook.run) continue;
        try {
            hook.run();
        } catch (const std::exception& e) {
            Log::Error("Start-up hook '" + hook.name + "' failed: " + e.what());
        }
    }
}

void StartupHooks::Clear() {
    Hooks().clear();
}

}  // namespace engine

/*
 * Keeps start-up callbacks in one list held in the current runtime's service table, so they go
 * when that runtime goes. Register appends to the list, and Run walks it once per call, picking
 * the entries whose phase matches.
 */
#include "engine/core/StartupHooks.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"

namespace engine {

namespace {

struct Hook {
    StartupPhase phase;
    std::string name;
    std::function<void()> run;
};

struct RegisteredHooks {
    std::vector<Hook> hooks;
};

}  // namespace

void StartupHooks::Register(StartupPhase phase, std::string name, std::function<void()> hook) {
    if (Runtime::Current() == nullptr) {
        Log::Error("Start-up hook '" + name + "' dropped: no runtime yet; create it first");
        return;
    }
    Service<RegisteredHooks>().hooks.push_back({phase, std::move(name), std::move(hook)});
}

void StartupHooks::Run(StartupPhase phase) {
    auto* registered = FindService<RegisteredHooks>();
    if (registered == nullptr) return;
    // A copy: a hook may register more hooks.
    auto hooks = registered->hooks;
    // Hooks stay listed after they run, so a second Run of a phase calls them again. One added
    // during this loop waits for the next Run of its phase.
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
    if (auto* registered = FindService<RegisteredHooks>()) registered->hooks.clear();
}

}  // namespace engine

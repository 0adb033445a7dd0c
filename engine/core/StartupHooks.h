#pragma once

#include <functional>
#include <string>

namespace engine {

/// Static start-up hooks, run by the program in three phases before any game code.
enum class StartupPhase { BeforeSplashScreen, BeforeSceneLoad, AfterSceneLoad };

class StartupHooks {
public:
    static void Register(StartupPhase phase, std::string name, std::function<void()> hook);
    /// Runs the hooks of a phase in registration order; a failing hook is logged and skipped.
    static void Run(StartupPhase phase);
    static void Clear();
};

/// Registers a hook from a static initialiser.
struct StartupHook {
    StartupHook(StartupPhase phase, std::string name, std::function<void()> hook) {
        StartupHooks::Register(phase, std::move(name), std::move(hook));
    }
};

}  // namespace engine

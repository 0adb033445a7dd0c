#pragma once

#include <functional>
#include <string>

namespace engine {

/// Start-up hooks, run by the program in three phases before any game code.
enum class StartupPhase { BeforeSplashScreen, BeforeSceneLoad, AfterSceneLoad };

/// The hooks belong to the current runtime: the program creates its runtime, registers each
/// subsystem's hooks, then runs the phases.
class StartupHooks {
public:
    /// Without a runtime the hook is dropped with an error line.
    static void Register(StartupPhase phase, std::string name, std::function<void()> hook);
    /// Runs the hooks of a phase in registration order; a failing hook is logged and skipped.
    static void Run(StartupPhase phase);
    static void Clear();
};

}  // namespace engine

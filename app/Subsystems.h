#pragma once

namespace engine {
class Runtime;
}

namespace app {

/// The engine's runners that live above its core: routines and tweens.
void InstallEngineRunners(engine::Runtime& runtime);

/// Registers each subsystem's start-up hooks, scenes and templates with the current runtime.
/// The program calls it once its runtime exists, before the start-up phases run.
void RegisterSubsystems();

}  // namespace app

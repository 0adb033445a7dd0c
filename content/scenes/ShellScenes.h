#pragma once

namespace content {

/// Registers the game's shell: "Start" (build index 0), "Home" (1) and "GamePlay" (2).
void RegisterShellScenes();

}  // namespace content

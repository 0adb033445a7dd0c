#pragma once

namespace content {

/// Registers the game's shell: "Start" (build index 0) and "Home" (1).
void RegisterShellScenes();

}  // namespace content

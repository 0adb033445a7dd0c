#pragma once

namespace content {

/// Registers the game's scenes: "Start" (build index 0), "Home" (1), "GamePlay" (2), "Buffet"
/// (3) and "Redar" (4).
void RegisterShellScenes();

}  // namespace content

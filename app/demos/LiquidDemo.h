#pragma once

namespace engine {
class Runtime;
}

namespace app {

/// Headless pour of 1000 particles into a glass on `runtime`; prints once per second of game
/// time the live particle count, DropsUsed and the frame cost; then saves the five looks'
/// contact sheet as out/liquid-looks.png. Returns 1 if any particle left the glass or the
/// sheet could not be made.
int RunLiquidDemo(engine::Runtime& runtime);

}  // namespace app

#pragma once

#include <functional>
#include <string>

#include "app/Options.h"

namespace engine {
class Runtime;
}

namespace app {

/// How the program's window (or headless surface) is set up.
struct GameLoopSettings {
    /// Portrait, like the phones the game is made for.
    int width = 540;
    int height = 960;
    std::string title = "Mix & Sip";
    /// Frames per second when the game sets no target frame rate.
    int defaultFrameRate = 60;
};

/// Opens a window with an OpenGL ES 3 device (or, with `--headless`, an off-screen one on EGL),
/// loads the scene named by `--scene` (else build index 0) and runs frames until the window is
/// closed, the game quits or `--frames` have run; `--screenshot` saves the last frame as PNG.
/// Headless frames advance by exactly 1 / frame rate, so a run is the same every time (without
/// `--frames` it stops after one second); a window runs on real time. Returns 0, or 1 when the
/// scene, the device or the screenshot failed.
int RunGame(const Options& options, const GameLoopSettings& settings = {});

}  // namespace app

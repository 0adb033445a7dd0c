#pragma once

#include <memory>
#include <string>

#include "app/Options.h"

namespace engine {
class EglHeadless;
class GlesDevice;
class Runtime;
class SdlWindow;
}  // namespace engine

namespace app {

class Session;

/// How the program's window (or headless surface) is set up.
struct GameLoopSettings {
    /// Portrait, like the phones the game is made for.
    int width = 540;
    int height = 960;
    /// Empty shows the product's name.
    std::string title;
    /// Frames per second when the game sets no target frame rate.
    int defaultFrameRate = 60;
};

/// The window or the off-screen surface, and the device drawing into it. Declare it before the
/// runtime that draws with it, so the runtime's objects let go of their textures while the
/// context still lives.
class GameScreen {
public:
    GameScreen();
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    /// A window, or with `--headless` an off-screen surface on EGL. False, with one error line,
    /// when it cannot be made; without a display that line says to use --headless.
    bool Open(bool headless, const GameLoopSettings& settings);
    engine::GlesDevice& device() { return *device_; }
    /// Null when headless.
    engine::SdlWindow* window() { return window_.get(); }

private:
    std::unique_ptr<engine::EglHeadless> headless_;
    std::unique_ptr<engine::SdlWindow> window_;
    // Last, so it goes before the context it draws with.
    std::unique_ptr<engine::GlesDevice> device_;
};

/// Opens `screen`, loads into `runtime` the scene named by `--scene` (else build index 0),
/// running the start-up phases BeforeSceneLoad and AfterSceneLoad around that load, and runs
/// frames until the window is closed, the game quits or `--frames` have run; `--screenshot`
/// saves the last frame as PNG. Ends with the runtime's quit notification. Headless frames
/// advance by exactly 1 / frame rate, so a run is the same every time (without `--frames` it
/// stops after one second); a window runs on real time and, while hidden, draws nothing and
/// keeps the game's clocks still. Returns 0, or 1 when the scene, the device or the screenshot
/// failed. `--size` replaces the settings' width and height. With a `session` (recorded or
/// replayed), every frame advances by the session's step, the window's too, and the session
/// takes the state hash after the last frame.
int RunGame(engine::Runtime& runtime, GameScreen& screen, const Options& options,
            const GameLoopSettings& defaults = {}, Session* session = nullptr);

}  // namespace app

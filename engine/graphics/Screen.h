#pragma once

namespace engine {

/// The size of what the game draws into, in pixels. The render system sets it from the window
/// (or the headless surface) every frame; without one it stays at 1280 x 720, so layout and
/// camera maths work in unit tests too.
class Screen {
public:
    static int width();
    static int height();
    /// Sizes below 1 are ignored (a minimised window keeps the last useful size).
    static void SetSize(int width, int height);
};

}  // namespace engine

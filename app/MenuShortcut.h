#pragma once

#include <string>

namespace app {

/// Presses a mode button of the home screen once it is up, as a player's tap would (the same
/// click path: mode label, interstitial request, then the menu). For `--open-menu`.
class MenuShortcut {
public:
    /// "normal" or "drink"; empty does nothing.
    explicit MenuShortcut(std::string mode) : mode_(std::move(mode)) {}

    /// Call after each frame; presses at most once, when the home menu has wired its buttons.
    void AfterFrame();
    bool pressed() const { return pressed_; }

private:
    std::string mode_;
    bool pressed_ = false;
    int homeFrames_ = 0;
};

}  // namespace app

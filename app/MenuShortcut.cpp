#include "app/MenuShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "gameplay/home/MenuHome.h"

namespace app {

void MenuShortcut::AfterFrame() {
    if (mode_.empty() || pressed_) return;
    auto* home = engine::FindObjectOfType<gameplay::home::MenuHome>();
    if (home == nullptr) {
        homeFrames_ = 0;
        return;
    }
    // The menu wires its buttons when it first runs: press a frame after it appeared.
    if (++homeFrames_ < 2) return;
    engine::Ref<engine::Button>& button =
        mode_ == "drink" ? home->ButtonDrinkMode : home->ButtonNormalMode;
    if (!button) {
        engine::Log::Warning("mixsip: the home screen has no " + mode_ + " button to press");
    } else {
        button->Press();
        engine::Log::Info("mixsip: pressed the " + mode_ + " mode button");
    }
    pressed_ = true;
}

}  // namespace app

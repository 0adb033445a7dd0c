#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Action.h"
#include "presentation/menus/SimpleMenu.h"

namespace gameplay::home {

/// The full-screen fade between steps of a level. Its animation covers the screen, calls
/// OnFadeInComplete, uncovers it and calls OnFadeOutComplete, which closes the menu.
class MenuFadeOut : public presentation::menus::SimpleMenu<MenuFadeOut>,
                    public engine::AnimationEventReceiver {
public:
    /// Run when the screen is fully covered; callers append after opening the menu.
    engine::Action<> OnFadeIn;
    /// Run when the screen is clear again, just before the menu closes.
    engine::Action<> OnFadeOut;

    void OnFadeInComplete();
    void OnFadeOutComplete();

    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace gameplay::home

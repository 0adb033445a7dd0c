#pragma once

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace engine::testing {

/// How a menu's open and close transition is authored: "Show" grows the menu from 0.8 to full
/// size and fades it in over 0.25 s, "Hide" does the reverse. "opacity" is whichever component of
/// the menu's object registered it (a sprite here, an interface group in the game).
inline std::shared_ptr<const AnimatorController> MenuTransitionController() {
    constexpr float kSeconds = 0.25f;
    auto show = std::make_shared<AnimationClip>("Show", kSeconds);
    show->SetCurve("", "localScale", AnimationCurve::Linear(0, 0.8f, kSeconds, 1));
    show->SetCurve("", "opacity", AnimationCurve::Linear(0, 0, kSeconds, 1));
    auto hide = std::make_shared<AnimationClip>("Hide", kSeconds);
    hide->SetCurve("", "localScale", AnimationCurve::Linear(0, 1, kSeconds, 0.8f));
    hide->SetCurve("", "opacity", AnimationCurve::Linear(0, 1, kSeconds, 0));

    auto controller = std::make_shared<AnimatorController>("MenuTransition");
    controller->AddState("Idle", nullptr);
    controller->AddState("Show", show);
    controller->AddState("Hide", hide);
    return controller;
}

}  // namespace engine::testing

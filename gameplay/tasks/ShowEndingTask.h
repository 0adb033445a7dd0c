#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/ModeTaskUnit.h"

namespace gameplay {

/// Closing scene of the troll mode: the character holds the glass up, the view changes behind the
/// fade, and the reset button shows 6 s after the task completes.
class ShowEndingTask : public ModeTaskUnit {
public:
    /// Hidden by the transition.
    engine::Ref<engine::GameObject> DefaultCamera;
    /// Shown after the transition.
    engine::Ref<engine::GameObject> LastCamera;
    engine::Ref<engine::GameObject> ResetButton;
    /// The character model's animator.
    engine::Ref<engine::Animator> Models;

    void StartTask() override;
    /// The screen is covered.
    void OnFadeIn();
    /// The fade has cleared.
    void OnFadeOut();

private:
    void OpenFade();
};

}  // namespace gameplay

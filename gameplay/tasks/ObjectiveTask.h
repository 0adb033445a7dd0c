#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/ModeTaskUnit.h"

namespace gameplay {

/// A camera change behind the full-screen fade; completes once the fade has cleared.
class ObjectiveTask : public ModeTaskUnit {
public:
    /// Shown after the transition.
    engine::Ref<engine::GameObject> DrinkModeCamera;
    /// Hidden by the transition.
    engine::Ref<engine::GameObject> ModelCamera;

    void StartTask() override;
    /// The screen is covered.
    void OnFadeIn();
    /// The fade has cleared.
    void OnFadeOut();

private:
    void OpenFade();
};

}  // namespace gameplay

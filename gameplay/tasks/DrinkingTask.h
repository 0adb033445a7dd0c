#pragma once

#include "engine/core/Ref.h"
#include "gameplay/GameEvents.h"
#include "gameplay/ModeTaskUnit.h"

namespace engine {
class Button;
}

namespace gameplay {

class Rotate;

/// The player tilts the device to drink; completes when the glass-empty check finds the drink
/// finished.
class DrinkingTask : public ModeTaskUnit {
public:
    /// Optional: the tilt-controlled gravity, switched on when the drinking starts.
    engine::Ref<Rotate> GravityRotate;
    /// Reloads the scene.
    engine::Ref<engine::Button> ResetButton;

    void StartTask() override;
    void OnDrinkAll(const GameEvents::OnDrinkAllEvent& event);
    void OnClickReset();

protected:
    /// Replaces the base start-up step: the drink waits, upright, until the task starts.
    void Start() override;
};

}  // namespace gameplay

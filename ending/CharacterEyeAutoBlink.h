#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace ending {

/// On a face with an animator of its own: plays "Blink" every 2 to 3.5 s of game time.
class CharacterEyeAutoBlink : public engine::Component {
public:
    CharacterEyeAutoBlink() { SkipFrameCallbacks(); }
    static constexpr float MinInterval = 2.0f;
    static constexpr float MaxInterval = 3.5f;

    engine::Ref<engine::Animator> animator() const { return animator_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine BlinkLoop();

    engine::Ref<engine::Animator> animator_;
    engine::RoutineHandle blinking_;
};

}  // namespace ending

#pragma once

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace ending {

/// On the character model: the sounds and camera moves its clips call at keyed moments.
class CharacterAnimationEvents : public engine::Component, public engine::AnimationEventReceiver {
public:
    CharacterAnimationEvents() { SkipFrameCallbacks(); }

    void PlayLavaExplosionSound();
    void PlayQuestionSound();
    /// Main camera's field of view in degrees, over 0.5 s; nothing without a main camera.
    void ZoomCamera(float value);
    void Electric();
    void FlashSpeed();
    void PlayDrinkSound();
    void StopDrinkSound();
    /// "Fart" every 5 s of game time while the model stays active; a second call changes nothing.
    void FartSound();
    bool IsFartLooping() const { return fartLooping_; }

    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

protected:
    void OnDisable() override;

private:
    engine::Routine FartLoop();

    bool fartLooping_ = false;
    engine::RoutineHandle fartLoop_;
};

}  // namespace ending

#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/core/Signal.h"

namespace engine {

class Runtime;

/// Advances every enabled animator of the runtime once per frame, in the animation phase (after
/// the frame callbacks, routines and tweens): by the frame's game time, or its real time for
/// animators in unscaled mode.
class AnimationSystem : public RuntimeSystem {
public:
    explicit AnimationSystem(Runtime& runtime);

    /// Adds the animation system to the current runtime; a second call returns the first one.
    static AnimationSystem& Install();
    /// The current runtime's animation system, or null.
    static AnimationSystem* Current();

    /// One frame of every animator. Runs in the animation phase.
    void Update();

private:
    Runtime& runtime_;
    Connection phase_;
};

}  // namespace engine

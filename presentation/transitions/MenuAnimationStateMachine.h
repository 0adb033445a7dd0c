#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"

namespace presentation::transitions {

/// State behaviour of the menu controllers: leaving a state needs nothing done.
class MenuAnimationStateMachine {
public:
    virtual ~MenuAnimationStateMachine() = default;
    virtual void OnStateExit(engine::Animator& /*animator*/,
                             const engine::AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
};

}  // namespace presentation::transitions

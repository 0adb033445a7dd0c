#pragma once

#include "engine/core/Component.h"

namespace ending {

/// Plays the particle system of its object each time the object becomes active.
class AutoPlayParticleOnEnable : public engine::Component {
public:
    AutoPlayParticleOnEnable() { SkipFrameCallbacks(); }

protected:
    void OnEnable() override;
};

}  // namespace ending

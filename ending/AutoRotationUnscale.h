#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace ending {

/// Turns its object in real time, so it keeps turning while the game is paused.
class AutoRotationUnscale : public engine::Component {
public:
    /// Per axis; one unit is 100 degrees per second.
    engine::Vector3 speed;
    /// World rotation in degrees.
    engine::Vector3 angle;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace ending

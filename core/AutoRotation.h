#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace core {

/// Turns its object at a constant rate on the game clock, owning the object's Euler angles.
class AutoRotation : public engine::Component {
public:
    /// Per axis; one unit is 100 degrees per second.
    engine::Vector3 speed;
    /// Degrees, applied every frame.
    engine::Vector3 angle;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace core

#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace gameplay {

/// Steers the 2D gravity with the device's tilt while active.
class Rotate : public engine::Component {
protected:
    void Start() override;
    void Update() override;
    /// The physics world outlives the scene: the tilt must not follow the player into the next.
    void OnDisable() override;

private:
    /// The gravity in force before this took over; empty until it first became active.
    std::optional<engine::Vector2> restoreGravity_;
};

}  // namespace gameplay

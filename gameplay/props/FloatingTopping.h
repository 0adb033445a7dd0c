#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

namespace gameplay {

/// Makes a topping sink in the liquid, build up lift while under it and, once it has been deep,
/// bob at the surface. Probes the liquid with two short lines along the gravity axis.
class FloatingTopping : public engine::Component {
public:
    /// Layers of the liquid particles.
    uint32_t WaterLayer = 0;
    float RaycastDistane = 3;
    /// Probe start, from the centre against gravity.
    float RaycastOffset = 0.1f;
    engine::Ref<engine::Rigidbody2D> rb;
    /// Limit of the built-up lift.
    float force = 5;
    /// Push while floating at the surface.
    float forceOnSurface = 5;
    /// Built-up lift.
    float tmpForce = 0;
    /// Growth of the lift per second.
    float ForceAccel = 0;
    float initGravityScale = 1;
    /// Has once been fully under the liquid.
    bool hadGoToDeep = false;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace gameplay

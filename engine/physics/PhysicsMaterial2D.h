#pragma once

#include <memory>

namespace engine {

/// Surface response shared by bodies and colliders. Values are read when a collider is built or
/// the material is assigned again.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    /// Restitution, 0 (no bounce) to 1.
    float bounciness = 0;
};

using PhysicsMaterial2DRef = std::shared_ptr<PhysicsMaterial2D>;

}  // namespace engine

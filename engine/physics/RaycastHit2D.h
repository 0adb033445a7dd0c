#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class Collider2D;

/// First hit of a line or ray cast; false when nothing was hit.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    /// Distance from the origin along the cast.
    float distance = 0;
    /// Fraction of the cast's length, 0..1.
    float fraction = 0;

    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine

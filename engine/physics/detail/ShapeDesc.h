#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine::detail {

/// One convex piece of a collider in its object's local space (offset applied, scale not).
struct ShapeDesc {
    bool circle = false;
    Vector2 center;
    float radius = 0;
    std::vector<Vector2> points;  // counter-clockwise, 3 to 8
};

/// Splits a simple polygon into triangles (ear clipping); degenerate corners are dropped.
std::vector<ShapeDesc> Triangulate(const std::vector<Vector2>& polygon);

}  // namespace engine::detail

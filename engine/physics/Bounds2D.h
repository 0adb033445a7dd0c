/*
 * Grows a box around points, starting from inverted infinities so that the first point sets both
 * corners: adding (3, 2) makes min and max both (3, 2).
 */
#pragma once

#include <algorithm>
#include <limits>

#include "engine/math/Vector2.h"

namespace engine {

/// Axis-aligned box in world units; empty until a point is added.
struct Bounds2D {
    Vector2 min{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    Vector2 max{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};

    // Strict comparison: a box around a single point has zero size but is not empty.
    bool IsEmpty() const { return min.x > max.x || min.y > max.y; }
    // Needs a non-empty box, as adding opposite infinities gives NaN.
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return IsEmpty() ? Vector2{} : max - min; }
    void Encapsulate(Vector2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

}  // namespace engine

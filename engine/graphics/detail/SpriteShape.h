#pragma once

#include <array>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

/// Where a sprite lands this frame, worked out once and used by every camera.
struct SpriteShape {
    /// Bottom-left, bottom-right, top-right, top-left in world space.
    std::array<Vector3, 4> corners;
    std::array<Vector2, 4> uv;
    /// World-space box (min x, min y, max x, max y) for culling.
    std::array<float, 4> box;
};

}  // namespace engine::detail

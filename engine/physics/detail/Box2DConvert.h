#pragma once

#include <box2d/box2d.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine::detail {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
/// Rotation about z in radians; the only rotation a 2D body has.
inline float ZAngle(const Quaternion& q) {
    return 2.0f * std::atan2(q.z, q.w);
}
/// Quaternion::Euler(0, 0, degrees) with one sine and cosine instead of three of each.
inline Quaternion ZRotation(float degrees) {
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
}

}  // namespace engine::detail

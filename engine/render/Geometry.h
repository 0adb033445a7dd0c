#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Shader inputs: a_Position (vec3), a_UV (vec2), a_Color (vec4).
struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::white();
};

/// An axis-aligned rectangle for batched drawing; (x, y) is the corner with the smallest
/// coordinates, which gets uv (u0, v0).
struct Quad {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
    Color color = Color::white();
    float z = 0;
};

}  // namespace engine

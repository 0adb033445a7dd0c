#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Axis-aligned box in the mesh's local space.
struct MeshBounds {
    Vector3 min;
    Vector3 max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

/// Triangles in local space. `uv` and `colors` may be empty (0 and white) or match `vertices`.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;

    void Clear();
    void RecalculateBounds();
    const MeshBounds& bounds() const { return bounds_; }
    /// Indices pointing past the vertices, or a count that is not a multiple of 3.
    bool HasBadTriangles() const;

private:
    MeshBounds bounds_;
};

}  // namespace engine

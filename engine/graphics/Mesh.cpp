/*
 * Maintains a mesh's bounds and checks its indices. Editing the vertices directly leaves the
 * bounds as they were until RecalculateBounds runs.
 */
#include "engine/graphics/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    bounds_ = {};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, because starting from zero would pull in the origin: x from 2 to
    // 4 would become 0 to 4.
    bounds_ = {vertices.front(), vertices.front()};
    for (const Vector3& v : vertices) {
        bounds_.min = {std::min(bounds_.min.x, v.x), std::min(bounds_.min.y, v.y),
                       std::min(bounds_.min.z, v.z)};
        bounds_.max = {std::max(bounds_.max.x, v.x), std::max(bounds_.max.y, v.y),
                       std::max(bounds_.max.z, v.z)};
    }
}

bool Mesh::HasBadTriangles() const {
    if (triangles.size() % 3 != 0) return true;
    return std::any_of(triangles.begin(), triangles.end(),
                       [this](uint32_t i) { return i >= vertices.size(); });
}

}  // namespace engine

#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A simple polygon (convex or not, either winding) given by its outline in local space.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D() { SkipFrameCallbacks(); }

    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void AppendShapes(std::vector<detail::ShapeDesc>& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<detail::ShapeDesc> pieces_ = detail::Triangulate(points_);
};

}  // namespace engine

/*
 * Describes a circle by local centre and unscaled radius; the base class applies the transform's
 * scale when it builds or measures the shape.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::AppendShapes(std::vector<detail::ShapeDesc>& out) const {
    detail::ShapeDesc shape;
    shape.circle = true;
    shape.center = offset();
    shape.radius = radius_;
    out.push_back(std::move(shape));
}

}  // namespace engine

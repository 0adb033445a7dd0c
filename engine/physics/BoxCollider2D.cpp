/*
 * Supplies a box as one four-cornered piece and asks for a rebuild when its size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::AppendShapes(std::vector<detail::ShapeDesc>& out) const {
    Vector2 h = size_ * 0.5f;
    Vector2 o = offset();
    detail::ShapeDesc shape;
    // Counter-clockwise from the lower left; size (2, 1) without offset starts at (-1, -0.5).
    shape.points = {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y},
                    o + Vector2{-h.x, h.y}};
    out.push_back(std::move(shape));
}

}  // namespace engine

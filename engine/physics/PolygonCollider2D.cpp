/*
 * Keeps a polygon outline and its convex pieces in step, and hands out copies of the pieces moved
 * by the collider's offset.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points == points_) return;
    points_ = std::move(points);
    pieces_ = detail::Triangulate(points_);
    ShapeChanged();
}

void PolygonCollider2D::AppendShapes(std::vector<detail::ShapeDesc>& out) const {
    Vector2 o = offset();
    for (const detail::ShapeDesc& piece : pieces_) {
        // Shifting a copy keeps the offset from piling up in pieces_.
        detail::ShapeDesc shape = piece;
        for (Vector2& p : shape.points) p += o;
        out.push_back(std::move(shape));
    }
}

}  // namespace engine

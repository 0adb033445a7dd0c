/*
 * Places a spawner's drops on a regular grid inside a collider. The shape becomes an outline of
 * transformed points, a grid is laid over its bounds, and a crossing test sorts the cell centres
 * into inside and outside points. Fill then gives the inside points to the spawner's drops by
 * index. The spawner, when set, also determines the grid spacing.
 */
#include "liquid/ColliderFiller.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "liquid/Hydrell_Spawner.h"

namespace liquid {

using namespace engine;

float ColliderFiller::Radius() const {
    const Hydrell_Spawner* s = spawner.Get();
    return s != nullptr ? s->ColliderSize * s->size : radius;
}

// Only a change of the reference is noticed; moving or resizing the same collider does not refresh
// the points. The new collider is remembered even while autoRefresh is off, so switching that on
// later does not trigger a refresh by itself.
void ColliderFiller::Update() {
    if (collider == _lastCollider) return;
    _lastCollider = collider;
    if (autoRefresh) Refresh();
}

void ColliderFiller::Refresh() {
    if (!collider) return;
    GetPointsInCollider(Radius(), collider.Get(), pointsInside, pointsOutside, Masked);
    // This is the planned number of drops; Fill replaces it with the number it actually placed.
    if (Hydrell_Spawner* s = spawner.Get()) s->DropsUsed = InsidePointsCount();
}

void ColliderFiller::Fill() {
    Hydrell_Spawner* s = spawner.Get();
    if (s == nullptr) {
        Log::Error("Hydrell Spawner is NULL!");
        return;
    }
    // Points are normally stored with the scene; a filler that has none computes them now.
    if (pointsInside.empty() || autoRefresh) Refresh();
    s->SetupParticles(false);
    int placed = 0;
    for (size_t i = 0; i < pointsInside.size(); ++i) {
        if (i >= s->WaterDropsObjects.size()) {
            Log::Warning(
                "Points in the shape exceed the number of drops. You should increment to " +
                std::to_string(pointsInside.size()) + " drops in the spawner");
            break;
        }
        if (s->PlaceFilled(static_cast<int>(i), pointsInside[i])) ++placed;
    }
    // Lower than the number of points when the drops run out or PlaceFilled returns false for some
    // of them.
    s->DropsUsed = placed;
}

void ColliderFiller::Clear() {
    if (Hydrell_Spawner* s = spawner.Get()) s->Restore();
}

// The corners go round the box (top left, top right, bottom right, bottom left), because
// IsPointInPolygon treats neighbouring entries as edges.
std::vector<Vector3> ColliderFiller::GetBoxPoints(const BoxCollider2D& box) {
    const Transform& t = box.transform();
    Vector2 h = box.size() * 0.5f;
    Vector2 o = box.offset();
    return {t.TransformPoint(o + Vector2{-h.x, h.y}), t.TransformPoint(o + Vector2{h.x, h.y}),
            t.TransformPoint(o + Vector2{h.x, -h.y}), t.TransformPoint(o + Vector2{-h.x, -h.y})};
}

// The outline is a polygon with its corners on the circle: a count of 10 puts them 36 degrees
// apart. Grid points between a polygon edge and the arc therefore count as outside, and a higher
// count narrows that gap.
std::vector<Vector3> ColliderFiller::GetCirclePoints(const CircleCollider2D& circle, int count) {
    std::vector<Vector3> out;
    const Transform& t = circle.transform();
    for (int i = 0; i < count; ++i) {
        float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        out.push_back(t.TransformPoint(circle.offset() +
                                       Vector2{std::cos(a), std::sin(a)} * circle.radius()));
    }
    return out;
}

std::vector<Vector3> ColliderFiller::GetPolygonPoints(const PolygonCollider2D& polygon) {
    std::vector<Vector3> out;
    const Transform& t = polygon.transform();
    for (Vector2 p : polygon.points()) out.push_back(t.TransformPoint(polygon.offset() + p));
    return out;
}

// Each edge crossed to the right of the point flips the result. For a square from (0,0) to (2,2)
// and the point (1,1), the right edge crosses at x = 2 and flips, the left one at x = 0 does not,
// so the result is the opposite of `start`. An empty outline returns `start`.
bool ColliderFiller::IsPointInPolygon(const std::vector<Vector3>& points, Vector3 point,
                                      bool start) {
    bool inside = start;
    size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector3& a = points[i];
        const Vector3& b = points[j];
        // An edge whose ends are on the same side is skipped, which includes horizontal edges, so
        // the division below never has a zero divisor.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

void ColliderFiller::FillByGrid(float r, const Collider2D& shape,
                                const std::function<void(Vector3)>& callback) {
    // Written as a negation so that NaN is rejected as well.
    if (!(r > 0)) {
        Log::Error("Fill grid spacing must be positive");
        return;
    }
    Bounds2D b = shape.bounds();
    if (b.IsEmpty()) return;
    // Cells are 2r wide and only whole ones count: a width of 5 with r = 1 gives two columns, at 1
    // and 3 from the left edge, and the last unit stays empty.
    int columns = static_cast<int>(b.size().x / (2 * r));
    int rows = static_cast<int>(b.size().y / (2 * r));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            callback({b.min.x + 2 * r * static_cast<float>(i) + r,
                      b.min.y + 2 * r * static_cast<float>(j) + r, 0});
}

void ColliderFiller::GetPointsInCollider(float r, const Collider2D* shape,
                                         std::vector<Vector3>& inside,
                                         std::vector<Vector3>& outside, bool masked) const {
    inside.clear();
    outside.clear();
    if (shape == nullptr) {
        Log::Error("Collider is NULL!");
        return;
    }
    std::vector<Vector3> outline;
    if (auto* box = dynamic_cast<const BoxCollider2D*>(shape))
        outline = GetBoxPoints(*box);
    else if (auto* circle = dynamic_cast<const CircleCollider2D*>(shape))
        outline = GetCirclePoints(*circle, circleDetailPoints);
    else if (auto* polygon = dynamic_cast<const PolygonCollider2D*>(shape))
        outline = GetPolygonPoints(*polygon);
    // Other collider types give no outline, so both lists stay empty for them.
    if (outline.size() < 3) return;
    FillByGrid(r, *shape, [&](Vector3 p) {
        (IsPointInPolygon(outline, p, masked) ? inside : outside).push_back(p);
    });
}

}  // namespace liquid

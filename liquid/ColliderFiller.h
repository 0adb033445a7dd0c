#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class PolygonCollider2D;
}  // namespace engine

namespace liquid {

class Hydrell_Spawner;

/// Fills a collider's shape with a spawner's particles placed on a grid; masked, it fills the
/// part of the shape's bounds outside the outline instead.
class ColliderFiller : public engine::Component {
public:
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<Hydrell_Spawner> spawner;
    /// Grid half-spacing without a spawner.
    float radius = 1;
    int circleDetailPoints = 10;
    bool autoRefresh = false;
    bool Masked = false;
    std::vector<engine::Vector3> pointsInside;
    std::vector<engine::Vector3> pointsOutside;

    const std::vector<engine::Vector3>& PointsInside() const { return pointsInside; }
    const std::vector<engine::Vector3>& PointsOutside() const { return pointsOutside; }
    int InsidePointsCount() const { return static_cast<int>(pointsInside.size()); }
    int OutsidePointsCount() const { return static_cast<int>(pointsOutside.size()); }
    /// With a spawner: its ColliderSize × size.
    float Radius() const;

    void Refresh();
    void Fill();
    void Clear();

    void GetPointsInCollider(float r, const engine::Collider2D* shape,
                             std::vector<engine::Vector3>& inside,
                             std::vector<engine::Vector3>& outside, bool masked) const;
    static void FillByGrid(float r, const engine::Collider2D& shape,
                           const std::function<void(engine::Vector3)>& callback);
    static std::vector<engine::Vector3> GetBoxPoints(const engine::BoxCollider2D& box);
    static std::vector<engine::Vector3> GetCirclePoints(const engine::CircleCollider2D& circle,
                                                        int count);
    static std::vector<engine::Vector3> GetPolygonPoints(const engine::PolygonCollider2D& polygon);
    /// Even-odd crossing test starting from `start`.
    static bool IsPointInPolygon(const std::vector<engine::Vector3>& points, engine::Vector3 point,
                                 bool start);

protected:
    void Update() override;

private:
    engine::Ref<engine::Collider2D> _lastCollider;
};

}  // namespace liquid

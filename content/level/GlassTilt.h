#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace content::level {

/// Tilting without a tilting device: dragging the glass sideways (mouse or finger), or holding
/// an arrow key, turns the imitated device, and so everything that reads the accelerometer (the
/// tilt gravity, the drinking sound, the floating toppings) sees one consistent tilt. Dragged
/// past 90 degrees the device's top edge points down. Let go, it eases back upright and hands
/// the accelerometer back to the desktop imitation.
class GlassTilt : public engine::Component {
public:
    /// Centre of the area that a press grabs.
    engine::Ref<engine::Transform> glass;
    /// Half size of that area, in world units, around the glass's centre.
    engine::Vector2 grabHalfSize{5, 7};
    /// Height of that centre above the glass's origin (its bottom).
    float grabCentreHeight = 5;
    /// Degrees of tilt per world unit of sideways drag.
    float degreesPerUnit = 24;
    float maxAngle = 150;
    /// Degrees per real second while an arrow key is held.
    float keyRate = 90;
    /// Degrees per real second back to upright once let go.
    float returnRate = 240;

    /// Degrees, positive to the right (the right side goes down).
    float angle() const { return angle_; }
    bool dragging() const { return dragging_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool OverGlass(engine::Vector2 world) const;
    void Release();

    float angle_ = 0;
    float startAngle_ = 0;
    float startX_ = 0;
    bool dragging_ = false;
    /// The accelerometer is ours until it is handed back.
    bool driving_ = false;
};

}  // namespace content::level

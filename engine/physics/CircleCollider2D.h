#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle; its world radius is radius × the larger of the object's x and y scales.
class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() { SkipFrameCallbacks(); }

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void AppendShapes(std::vector<detail::ShapeDesc>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine

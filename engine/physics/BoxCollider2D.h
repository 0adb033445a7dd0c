/*
 * Declares a box shape, 1 by 1 by default, that hands its corners to the Collider2D base for
 * simulation.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() { SkipFrameCallbacks(); }

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void AppendShapes(std::vector<detail::ShapeDesc>& out) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine

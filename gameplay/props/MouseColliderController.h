#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CircleCollider2D;
}

namespace gameplay {

/// A stirrer: while the primary pointer button is held its round collider follows the pointer.
class MouseColliderController : public engine::Component {
public:
    /// Its own collider.
    engine::Ref<engine::CircleCollider2D> col;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace gameplay

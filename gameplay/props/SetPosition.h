#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace gameplay {

/// Anchors its object just outside an edge of the camera's view: `side` and `Yside` are -1, 0 or
/// 1 for left/centre/right and bottom/centre/top.
class SetPosition : public engine::Component {
public:
    /// The main camera when unset.
    engine::Ref<engine::Camera> Camera;
    float side = 0;
    float Yside = 0;

protected:
    void Start() override;
};

}  // namespace gameplay

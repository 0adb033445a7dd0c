#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

namespace gameplay {

/// Moves and zooms the main camera (and its followers) to a scene section when activated.
class MovingCamera : public engine::Component {
public:
    /// Orthographic half-height.
    float CameraSize = 5;
    engine::Vector2 CamPos;
    /// Cameras that follow the main camera.
    std::vector<engine::Ref<engine::Camera>> Cameras;

protected:
    void OnEnable() override;
};

}  // namespace gameplay

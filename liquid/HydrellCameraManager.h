#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace liquid {

/// An axis-aligned box: centre and full size.
struct CameraBounds {
    engine::Vector3 center;
    engine::Vector3 size;
};

class HydrellCameraManager : public engine::Component {
public:
    std::string a;
    float Size = 5;

    /// The world area an orthographic camera shows, centred on it, for the screen's aspect.
    static CameraBounds OrthographicBounds(const engine::Camera& camera);
};

}  // namespace liquid

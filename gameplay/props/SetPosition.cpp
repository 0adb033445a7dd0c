/*
 * Places the object once at start, so later camera changes do not move it.
 */
#include "gameplay/props/SetPosition.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"

namespace gameplay {

void SetPosition::Start() {
    engine::Camera* view = Camera ? Camera.Get() : engine::Camera::main();
    if (view == nullptr) {
        engine::Log::Warning("SetPosition: no camera to anchor " + name() + " to; it stays put");
        return;
    }
    const float size = view->orthographicSize;
    const float z = transform().position().z;
    // Half a unit beyond the edge: size 5, aspect 1.6 and side 1 give x 8.5.
    transform().SetPosition({side * (size * view->aspect() + 0.5f), Yside * (size + 0.5f), z});
}

}  // namespace gameplay

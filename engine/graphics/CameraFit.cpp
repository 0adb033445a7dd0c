#include "engine/graphics/CameraFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"

namespace engine {

float CameraFit::HalfHeightFor(float aspect, float halfWidth, float halfHeight) {
    // A zero-sized target (a minimised window) has no shape to fit: keep the height.
    if (!(aspect > 0)) return halfHeight;
    return std::max(halfHeight, halfWidth / aspect);
}

void CameraFit::Apply() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (camera == nullptr || !camera->orthographic) return;
    camera->orthographicSize = HalfHeightFor(camera->aspect(), contentHalfWidth, contentHalfHeight);
}

}  // namespace engine

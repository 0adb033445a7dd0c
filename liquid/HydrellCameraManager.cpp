/*
 * Turns an orthographic camera's half-height and the screen's aspect into a world box: a
 * half-height of 5 on 1920×1080 gives about 17.8 × 10.
 */
#include "liquid/HydrellCameraManager.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"

namespace liquid {

using namespace engine;

CameraBounds HydrellCameraManager::OrthographicBounds(const Camera& camera) {
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    float height = 2 * camera.orthographicSize;
    return {camera.transform().position(), {aspect * height, height, 0}};
}

}  // namespace liquid

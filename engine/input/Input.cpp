/*
 * Answers each static query by asking the InputSystem that is current at that moment, keeping
 * nothing between calls. A missing system gives a neutral value, so callers need no check of their
 * own. World position builds on the mouse position and converts it through the main camera.
 */
#include "engine/input/Input.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
const InputSystem* System() {
    return InputSystem::Current();
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    return System() != nullptr && System()->KeyHeld(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return System() != nullptr && System()->KeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return System() != nullptr && System()->KeyUp(key);
}

bool Input::anyKeyDown() {
    return System() != nullptr && System()->AnyKeyDown();
}

bool Input::GetMouseButton(int button) {
    return System() != nullptr && System()->ButtonHeld(button);
}

bool Input::GetMouseButtonDown(int button) {
    return System() != nullptr && System()->ButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    return System() != nullptr && System()->ButtonUp(button);
}

Vector3 Input::mousePosition() {
    return System() != nullptr ? Vector3(System()->pointerPosition()) : Vector3{};
}

Vector2 Input::mouseScrollDelta() {
    return System() != nullptr ? System()->mouseScrollDelta() : Vector2{};
}

// A camera at z = -10 gives a depth of 10. With no main camera the pixels come back unconverted,
// and the caller cannot tell them from world units.
Vector3 Input::mouseWorldPosition() {
    Vector3 screen = mousePosition();
    Camera* camera = Camera::main();
    if (camera == nullptr) return screen;
    // The distance that lands an upright camera's point on z = 0.
    screen.z = -camera->transform().position().z;
    Vector3 world = camera->ScreenToWorldPoint(screen);
    return world;
}

int Input::touchCount() {
    return System() != nullptr ? static_cast<int>(System()->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    // The range test has to run before the cast, which would turn -1 into a huge index.
    if (System() == nullptr || index < 0 || index >= touchCount()) return {};
    return System()->touches()[static_cast<size_t>(index)];
}

Vector3 Input::acceleration() {
    // Without a system this is one g straight down, not zero.
    return System() != nullptr ? System()->acceleration() : Vector3{0, -1, 0};
}

}  // namespace engine

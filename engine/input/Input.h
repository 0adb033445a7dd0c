#pragma once

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

/// What game code asks about the user, as latched at the start of this frame by the current
/// runtime's InputSystem. Without one every query answers "nothing happened".
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    /// 0 left (primary pointer), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Screen pixels, origin at the bottom-left; z is 0.
    static Vector3 mousePosition();
    /// The pointer on the plane z = 0 seen by the main camera; the screen point without one.
    static Vector3 mouseWorldPosition();
    /// Wheel notches this frame: +y away from the user.
    static Vector2 mouseScrollDelta();

    static int touchCount();
    /// Touch(0) is the first; an index out of range gives a default touch.
    static Touch GetTouch(int index);

    /// In units of g: (0, -1, 0) held upright.
    static Vector3 acceleration();
};

}  // namespace engine

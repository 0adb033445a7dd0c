#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One thing the user did, as the platform layer reports it. Positions are screen pixels with the
/// origin at the bottom-left, like camera screen points.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        /// A mouse wheel turned; `scroll` holds the notches.
        Scroll,
        /// A reading of the device's accelerometer in `acceleration`; it replaces the desktop
        /// imitation from then on.
        Acceleration,
    };
    Type type = Type::PointerMove;
    /// Pointer buttons: 0 left (primary), 1 right, 2 middle.
    int button = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    int touchId = 0;
    /// Wheel notches: +y away from the user, +x to the right.
    Vector2 scroll;
    /// In units of g, as InputSystem::acceleration() reports it.
    Vector3 acceleration;

    static InputEvent PointerDown(int button, Vector2 at) {
        return Make(Type::PointerDown, button, at);
    }
    static InputEvent PointerUp(int button, Vector2 at) {
        return Make(Type::PointerUp, button, at);
    }
    static InputEvent PointerMove(Vector2 at) { return Make(Type::PointerMove, 0, at); }
    static InputEvent KeyDown(KeyCode key) { return Make(Type::KeyDown, 0, {}, key); }
    static InputEvent KeyUp(KeyCode key) { return Make(Type::KeyUp, 0, {}, key); }
    static InputEvent TouchDown(int id, Vector2 at) {
        return Make(Type::TouchDown, 0, at, KeyCode::None, id);
    }
    static InputEvent TouchMove(int id, Vector2 at) {
        return Make(Type::TouchMove, 0, at, KeyCode::None, id);
    }
    static InputEvent TouchUp(int id, Vector2 at) {
        return Make(Type::TouchUp, 0, at, KeyCode::None, id);
    }
    static InputEvent Scroll(Vector2 notches) {
        InputEvent e = Make(Type::Scroll, 0, {});
        e.scroll = notches;
        return e;
    }
    static InputEvent Acceleration(Vector3 g) {
        InputEvent e = Make(Type::Acceleration, 0, {});
        e.acceleration = g;
        return e;
    }

private:
    static InputEvent Make(Type type, int button, Vector2 at, KeyCode key = KeyCode::None,
                           int touchId = 0) {
        InputEvent e;
        e.type = type;
        e.button = button;
        e.position = at;
        e.key = key;
        e.touchId = touchId;
        return e;
    }
};

}  // namespace engine

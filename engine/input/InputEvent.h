#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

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
        TouchUp
    };
    Type type = Type::PointerMove;
    /// Pointer buttons: 0 left (primary), 1 right, 2 middle.
    int button = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    int touchId = 0;

    static InputEvent PointerDown(int button, Vector2 at) {
        return {Type::PointerDown, button, at};
    }
    static InputEvent PointerUp(int button, Vector2 at) { return {Type::PointerUp, button, at}; }
    static InputEvent PointerMove(Vector2 at) { return {Type::PointerMove, 0, at}; }
    static InputEvent KeyDown(KeyCode key) { return {Type::KeyDown, 0, {}, key}; }
    static InputEvent KeyUp(KeyCode key) { return {Type::KeyUp, 0, {}, key}; }
    static InputEvent TouchDown(int id, Vector2 at) {
        return {Type::TouchDown, 0, at, KeyCode::None, id};
    }
    static InputEvent TouchMove(int id, Vector2 at) {
        return {Type::TouchMove, 0, at, KeyCode::None, id};
    }
    static InputEvent TouchUp(int id, Vector2 at) {
        return {Type::TouchUp, 0, at, KeyCode::None, id};
    }
};

}  // namespace engine

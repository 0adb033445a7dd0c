/*
 * Translates SDL events into the engine's own input events without keeping any state.
 * TranslateSdlEvent picks the fields by event type, maps keys and buttons through KeyFromSdl and
 * ButtonIndex, and converts positions to drawable pixels. Anything without a counterpart, such as
 * an unmapped key, a fourth mouse button or a mouse event made from a touch, gives nullopt.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

// Scales first, then flips y, because the height subtracted from is in drawable pixels. With an
// 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100). A window size of 0 uses
// a scale of 1 to avoid dividing by zero.
Vector2 ToPixels(float x, float y, PixelSize window, PixelSize drawable) {
    float sx = window.width > 0 ? static_cast<float>(drawable.width) / window.width : 1.0f;
    float sy = window.height > 0 ? static_cast<float>(drawable.height) / window.height : 1.0f;
    return {x * sx, static_cast<float>(drawable.height) - y * sy};
}

// SDL numbers the middle button before the right one; here right is 1 and middle is 2. InputSystem
// relies on 1 being the right button for its tilt drag.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

KeyCode KeyFromSdl(int key) {
    // Relies on the letters being consecutive in both enums: SDLK_c is 2 past SDLK_a and so gives
    // KeyCode::C. The digits below work the same way from Alpha0.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_ESCAPE:
        // The back button on Android arrives as this key.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, PixelSize window,
                                            PixelSize drawable) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would not count as a new press in InputSystem, but once queued it would
            // still be announced to listeners.
            if (event.key.repeat != 0) return std::nullopt;
            KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) return std::nullopt;
            return event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key);
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events; the touch events carry them already.
            if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            int button = ButtonIndex(event.button.button);
            if (button < 0) return std::nullopt;
            Vector2 at = ToPixels(static_cast<float>(event.button.x),
                                  static_cast<float>(event.button.y), window, drawable);
            return event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(button, at)
                                                     : InputEvent::PointerUp(button, at);
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent::PointerMove(ToPixels(static_cast<float>(event.motion.x),
                                                    static_cast<float>(event.motion.y), window,
                                                    drawable));
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // Precise values carry the fractions of smooth-scrolling touchpads.
            Vector2 notches{event.wheel.preciseX, event.wheel.preciseY};
            // SDL reports flipped wheels with the opposite sign; negating gives scrolling the same
            // direction on both settings.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == Vector2{}) return std::nullopt;
            return InputEvent::Scroll(notches);
        }
        // Positions scale directly by the drawable, so the window size is not needed. A y of 0.25
        // on a 1200 pixel high drawable becomes 900 from the bottom.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are 0..1 of the window.
            Vector2 at{event.tfinger.x * static_cast<float>(drawable.width),
                       (1.0f - event.tfinger.y) * static_cast<float>(drawable.height)};
            // SDL's finger ids are 64-bit and only the low 32 bits are kept. Down, motion and up
            // of one finger still get the same id, which is what InputSystem matches on.
            auto id = static_cast<int>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) return InputEvent::TouchDown(id, at);
            if (event.type == SDL_FINGERUP) return InputEvent::TouchUp(id, at);
            return InputEvent::TouchMove(id, at);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace engine

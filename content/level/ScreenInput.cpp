/*
 * Turns screen points into queued pointer, key and wheel events, and builds timed gestures from
 * them as routines. A caller takes a point from PointOf or PointOfWorld and hands it to a gesture,
 * which keeps that point even if the target moves meanwhile. Every event passes through Queue,
 * which drops it when there is no current input system.
 */
#include "content/level/ScreenInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace content::level::screen_input {

using engine::InputEvent;
using engine::Vector2;

namespace {

void Queue(const InputEvent& e) {
    if (auto* input = engine::InputSystem::Current()) input->Queue(e);
}

}  // namespace

Vector2 PointOf(const engine::RectTransform& rect) {
    return engine::RectTransformUtility::ElementToScreenPoint(rect);
}

Vector2 PointOfWorld(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return {};
    engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

bool Visible(const engine::RectTransform& rect, const engine::RectTransform* viewport) {
    if (!rect.gameObject().activeInHierarchy()) return false;
    if (viewport == nullptr) return true;
    return engine::RectTransformUtility::RectangleContainsScreenPoint(
        *viewport, PointOf(rect), engine::RectTransformUtility::EventCameraOf(*viewport));
}

void Move(Vector2 at) {
    Queue(InputEvent::PointerMove(at));
}

void Press(Vector2 at) {
    // The move goes first, so the pointer is already at the spot when the button goes down.
    Queue(InputEvent::PointerMove(at));
    Queue(InputEvent::PointerDown(0, at));
}

void Release(Vector2 at) {
    Queue(InputEvent::PointerUp(0, at));
}

void Key(engine::KeyCode key, bool down) {
    Queue(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
}

void Wheel(Vector2 at, float notches) {
    // The scroll event carries no position, so this move decides where the wheel turns.
    Queue(InputEvent::PointerMove(at));
    Queue(InputEvent::Scroll({0, notches}));
}

engine::Routine Tap(Vector2 at) {
    Press(at);
    // Without this yield the press and the release would be queued in the same frame.
    co_yield nullptr;
    Release(at);
    co_yield nullptr;
}

engine::Routine Hold(Vector2 at, float seconds) {
    Press(at);
    co_yield engine::WaitForSecondsRealtime{seconds};
    Release(at);
    co_yield nullptr;
}

engine::Routine DragTo(Vector2 from, Vector2 to, float seconds) {
    Press(from);
    co_yield nullptr;
    float elapsed = 0;
    // With 0.5 seconds and frames of 0.2, t runs 0.4, 0.8, then 1.2 capped to 1, so the last move
    // lands exactly on `to`. A duration of zero sends no move at all. The caller must queue the
    // Release.
    while (elapsed < seconds) {
        elapsed += engine::Time::unscaledDeltaTime();
        float t = std::min(elapsed / std::max(seconds, 1e-3f), 1.0f);
        Move(from + (to - from) * t);
        co_yield nullptr;
    }
}

}  // namespace content::level::screen_input

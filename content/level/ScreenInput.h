#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace content::level {

/// Input as a player gives it, queued into the current runtime's input system: what is queued
/// now is latched at the start of the next frame. Positions are screen pixels.
namespace screen_input {

/// The middle of the rectangle on screen.
engine::Vector2 PointOf(const engine::RectTransform& rect);
/// Where the main camera shows a world point; the origin without a main camera.
engine::Vector2 PointOfWorld(engine::Vector3 world);
/// Active, and its centre inside `viewport` when one is given (scrolled-out items are not).
bool Visible(const engine::RectTransform& rect, const engine::RectTransform* viewport = nullptr);

void Move(engine::Vector2 at);
void Press(engine::Vector2 at);
void Release(engine::Vector2 at);
void Key(engine::KeyCode key, bool down);
void Wheel(engine::Vector2 at, float notches);

/// A press and a release a frame apart.
engine::Routine Tap(engine::Vector2 at);
/// Pressed, held for `seconds` of real time, released.
engine::Routine Hold(engine::Vector2 at, float seconds);
/// Pressed at `from`, dragged over `seconds` to `to`, and left held there.
engine::Routine DragTo(engine::Vector2 from, engine::Vector2 to, float seconds);

}  // namespace screen_input

}  // namespace content::level

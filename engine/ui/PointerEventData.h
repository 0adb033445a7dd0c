#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Graphic;
class Canvas;

/// The top-most thing under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    /// Screen pixels, origin at the bottom-left.
    Vector2 screenPosition;
    /// On the hit element, in world space (screen pixels for overlay canvases).
    Vector3 worldPosition;
    bool isValid() const { return gameObject.Get() != nullptr; }
};

enum class PointerButton { Left, Right, Middle };

/// What a pointer is doing, handed to every handler of the sequence. Positions are screen
/// pixels with the origin at the bottom-left.
struct PointerEventData {
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    /// Since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    /// Wheel notches, +y away from the user.
    Vector2 scrollDelta;

    /// What the pointer is over (and what it was over when pressed).
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// Objects that received Enter and not yet Exit, innermost first.
    std::vector<Ref<GameObject>> hovered;
    Ref<GameObject> pointerEnter;
    /// The object that took the press (its down handler), or null once a drag cancelled it.
    Ref<GameObject> pointerPress;
    /// The object that will receive drag events for this press.
    Ref<GameObject> pointerDrag;

    bool eligibleForClick = false;
    bool dragging = false;
    /// A drag handler may clear it in InitializePotentialDrag to drag from the first pixel.
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;

    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine

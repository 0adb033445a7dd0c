/*
 * Pointer events and the enable and disable calls change at most two flags, then go through
 * ApplyState, which works the state out afresh and starts a colour fade when it differs from the
 * one last shown. Update polls the same state, since a change to `interactable` or to a canvas
 * group arrives with no event. Derived controls must call these overrides from their own.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    // The order ranks the states. A press shows only while the pointer is inside, so dragging off
    // a held control gives Normal and coming back gives Pressed again.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    ApplyState(true);
}

void Selectable::Update() {
    if (currentState() != shown_) ApplyState(false);
}

void Selectable::ApplyState(bool instant) {
    State state = currentState();
    // shown_ starts as Normal, so shownOnce_ makes the first call tint the graphic even when the
    // state is Normal.
    bool changed = !shownOnce_ || state != shown_;
    shown_ = state;
    shownOnce_ = true;
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr || !changed) return;
    Color tint = colors.normalColor;
    switch (state) {
        case State::Highlighted:
            tint = colors.highlightedColor;
            break;
        case State::Pressed:
            tint = colors.pressedColor;
            break;
        case State::Disabled:
            tint = colors.disabledColor;
            break;
        case State::Normal:
            break;
    }
    graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0 : colors.fadeDuration);
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Interactability is not checked here: a control disabled during a press must still clear the
    // flag on release.
    if (data.button != PointerButton::Left) return;
    pointerDown_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    pointerInside_ = false;
    ApplyState(false);
}

}  // namespace engine

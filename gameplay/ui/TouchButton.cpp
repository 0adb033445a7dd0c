/*
 * Turns pointer events into start, update and end callbacks; the isTouching flag decides whether
 * the per-frame callback runs.
 */
#include "gameplay/ui/TouchButton.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace gameplay {

void TouchButton::Awake() {
    if (!positionRect)
        positionRect = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
}

engine::Vector3 TouchButton::GetValvePosition() const {
    return positionRect ? positionRect->transform().position() : transform().position();
}

void TouchButton::OnPointerDown(engine::PointerEventData&) {
    isTouching = true;
    if (OnStart) OnStart();
}

void TouchButton::OnPointerUp(engine::PointerEventData&) {
    isTouching = false;
    if (OnEnd) OnEnd();
}

// The flag check keeps OnEnd from running for a pointer that merely passes over, or a second time
// when the exit follows a release.
void TouchButton::OnPointerExit(engine::PointerEventData&) {
    if (!isTouching) return;
    isTouching = false;
    if (OnEnd) OnEnd();
}

void TouchButton::Update() {
    if (isTouching && OnUpdate) OnUpdate();
}

}  // namespace gameplay

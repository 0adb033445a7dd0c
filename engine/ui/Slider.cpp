/*
 * Turns a pointer position on the track into a value, and the value into anchors for the fill and
 * the handle. A press or drag goes through UpdateDrag to a fraction from 0 to 1,
 * SetNormalizedValue maps it onto the limits, and Set clamps it, stores it, moves the visuals and
 * only then notifies. The stored value is clamped again on reading, because the limits are public
 * fields that can change after it was set.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

int Slider::axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamped(float v) const {
    // The limits may be given in either order, so they are sorted before clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return Clamped(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // Equal limits leave no span to measure against, so the fraction is fixed at 0.
    return minValue == maxValue ? 0 : Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::Lerp(minValue, maxValue, normalized));
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    if (next == value_) {
        // The number is unchanged, but the limits or direction may have moved since, so the
        // visuals are still refreshed.
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    // Replaces only the coordinate along the slider's axis; the anchors across it stay as the
    // scene set them.
    auto along = [a](Vector2 v, float value) {
        if (a == 0) {
            v.x = value;
        } else {
            v.y = value;
        }
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        Vector2 min = along(fill->anchorMin(), reversed() ? 1 - n : 0);
        Vector2 max = along(fill->anchorMax(), reversed() ? 1 : n);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed() ? 1 - n : n;
        handle->SetAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    RectTransform* area =
        handleRect ? handleRect->parentRect() : (fillRect ? fillRect->parentRect() : nullptr);
    if (area == nullptr) area = GetComponent<RectTransform>();
    if (area == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocal(*area, data.position, local)) return;
    Rect r = area->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // The rectangle's own corner is subtracted because it need not be at 0: with r.x = -100 and a
    // width of 200, a press at local x = 50 gives 150 / 200 = 0.75.
    float t = axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

}  // namespace engine

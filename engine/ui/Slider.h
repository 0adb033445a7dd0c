#pragma once

#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

/// A value dragged between `minValue` and `maxValue`. The fill stretches from the start to the
/// value and the handle sits on it; pressing anywhere on the track jumps there.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Its parent is the track the fill grows along.
    Ref<RectTransform> fillRect;
    /// Its parent is the area the handle moves in (and where presses are read).
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Action<float> onValueChanged;

    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int axis() const;
    bool reversed() const;

    float value_ = 0;
};

}  // namespace engine

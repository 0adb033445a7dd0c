#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

/// Moves `content` inside `viewport` (put a RectMask2D on the viewport to clip it) by drags
/// with inertia, and by the mouse wheel. Positions are the content's anchored position, in
/// canvas units; time is real time, so lists scroll while the game is paused.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType {
        Unrestricted,
        /// Past the ends the content follows the finger less and less, and springs back.
        Elastic,
        Clamped,
    };

    Ref<RectTransform> content;
    /// This object's rectangle when empty.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring back takes, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    /// Share of the speed left after one second.
    float decelerationRate = 0.135f;
    /// Canvas units per wheel notch.
    float scrollSensitivity = 60;
    Action<Vector2> onValueChanged;

    /// Canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    /// 0 at the left or bottom end, 1 at the right or top end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* viewRect() const;
    void UpdateBounds();
    /// How far the content must move to be back within the view after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    static float RubberDelta(float overStretching, float viewSize);

    Rect viewBounds_;
    Rect contentBounds_;
    Vector2 velocity_;
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    Rect previousViewBounds_;
    Rect previousContentBounds_;
    bool dragging_ = false;
};

}  // namespace engine

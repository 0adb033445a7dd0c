/*
 * Scrolls a content rectangle behind a view by changing its anchored position. UpdateBounds
 * measures both in the view's local space, and CalculateOffset tells from those stored bounds how
 * far a proposed move must be corrected to leave no gap, so the bounds must be fresh before it is
 * called. Dragging places the content straight from the pointer while LateUpdate measures its
 * speed. After release LateUpdate carries the motion on, by spring or inertia, and it also reports
 * changes to the listeners.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// A critically damped spring towards target (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The next line divides by it, so zero must not get through.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x).
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target: going from 0 to 10, an output of 10.5
    // becomes 10 and the speed 0, so the spring does not swing back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    // Without a viewport, this object's own rectangle is the view.
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (view == nullptr || c == nullptr) {
        viewBounds_ = contentBounds_ = {};
        return;
    }
    viewBounds_ = view->rect();
    const Transform& viewTransform = view->transform();
    // Starts inside out, so the first corner sets all four limits. All corners are needed because
    // the content may be rotated or scaled against the view.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& corner : c->GetWorldCorners()) {
        Vector3 p = viewTransform.InverseTransformPoint(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    contentBounds_ = Rect::MinMax(x0, y0, x1, y1);
    // Content smaller than the view behaves as if it filled the view, about its pivot.
    Vector2 pivot = c->pivot();
    float excessX = viewBounds_.width - contentBounds_.width;
    if (excessX > 0) {
        // View 0 to 100, content 0 to 60, pivot 0.5: the excess of 40 makes the bounds -20 to 80.
        // CalculateOffset then answers 20, which centres the content.
        contentBounds_.x -= excessX * pivot.x;
        contentBounds_.width = viewBounds_.width;
    }
    float excessY = viewBounds_.height - contentBounds_.height;
    if (excessY > 0) {
        contentBounds_.y -= excessY * pivot.y;
        contentBounds_.height = viewBounds_.height;
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    // The bounds belong to the content's current position, so `delta` must be relative to it, not
    // to the start of a drag.
    Vector2 min = contentBounds_.min() + delta;
    Vector2 max = contentBounds_.max() + delta;
    if (horizontal) {
        float maxOffset = viewBounds_.xMax() - max.x;
        float minOffset = viewBounds_.xMin() - min.x;
        // View 0 to 100 and content 0 to 300 moved by 20 leave a gap of 20 on the left, so the
        // offset is -20. The small tolerance ignores rounding noise. Since UpdateBounds makes the
        // content at least as large as the view, gaps do not open on both sides at once.
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float maxOffset = viewBounds_.yMax() - max.y;
        float minOffset = viewBounds_.yMin() - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Grows ever more slowly towards the view size without reaching it: a pull of 100 in a view of
    // 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    Vector2 current = c->anchoredPosition();
    // An axis that does not scroll keeps its place, whatever the caller computed.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        // The stored bounds moved with the content and must follow it before the next
        // CalculateOffset.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // Pressing stops coasting content, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = viewRect();
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || view == nullptr ||
        !content) {
        return;
    }
    UpdateBounds();
    pointerStartLocal_ = {};
    // From the press, so the point first touched stays under the finger.
    RectTransformUtility::ScreenPointToLocal(*view, data.pressPosition, pointerStartLocal_);
    // OnDrag works from this fixed start instead of adding up frame deltas, so errors do not
    // accumulate.
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = viewRect();
    if (!dragging_ || data.button != PointerButton::Left || !isActiveAndEnabled() ||
        view == nullptr || !content) {
        return;
    }
    Vector2 local;
    // When the pointer misses the view's plane the content stays where it is.
    if (!RectTransformUtility::ScreenPointToLocal(*view, data.position, local)) return;
    UpdateBounds();
    Vector2 position = contentStart_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content back at the edge; the elastic type then gives part of the pull back.
    // Dragged 100 past the left edge of a 100-wide view, the offset is -100 and RubberDelta about
    // -35.5, so the content ends 35.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = data.scrollDelta;
    // A wheel turned away from the user shows what is above: the content moves down.
    delta.y = -delta.y;
    if (vertical && !horizontal) {
        // With one scrolling axis the stronger wheel direction drives it, so a sideways wheel
        // still moves a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    UpdateBounds();
    // Unscaled time keeps lists moving while the game's time is slowed or stopped.
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Along(velocity_, axis);
            float& p = Along(position, axis);
            if (movementType == MovementType::Elastic && Along(offset, axis) != 0) {
                float speed = v;
                // The spring's target is the position with the offset added, which is the edge
                // itself.
                p = SmoothDamp(p, p + Along(offset, axis), speed, elasticity, dt);
                // Speeds below 1 unit per second are dropped, so the motion comes to an end.
                if (std::fabs(speed) < 1) speed = 0;
                v = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.1, a speed of 1000 falls to 100.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - c->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Must run before previousPosition_ is renewed below. Blending smooths uneven pointer
        // steps: a 0.02 s frame moves the velocity 20% of the way to the measured one.
        Vector2 measured = (c->anchoredPosition() - previousPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, measured, dt * 10);
    }
    if (viewBounds_ != previousViewBounds_ || contentBounds_ != previousContentBounds_ ||
        c->anchoredPosition() != previousPosition_) {
        onValueChanged.Invoke(normalizedPosition());
        // Saved after the listeners ran, so a move made by a listener counts as already seen and
        // raises no second event next frame.
        previousViewBounds_ = viewBounds_;
        previousContentBounds_ = contentBounds_;
        previousPosition_ = c->anchoredPosition();
    }
}

void ScrollRect::OnDisable() {
    // OnDrag does nothing after this until a new OnBeginDrag, even if the component is enabled
    // again at once.
    dragging_ = false;
    velocity_ = {};
}

Vector2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    auto axisValue = [&](int axis) {
        float contentSize = axis == 0 ? contentBounds_.width : contentBounds_.height;
        float viewSize = axis == 0 ? viewBounds_.width : viewBounds_.height;
        float contentMin = axis == 0 ? contentBounds_.x : contentBounds_.y;
        float viewMin = axis == 0 ? viewBounds_.x : viewBounds_.y;
        // With nothing hidden the division below would be by zero or less, so the answer is just
        // one end or the other.
        if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
        // 0 means the lower or left edges meet, 1 the upper or right ones. View 0 to 100 with
        // content -50 to 250 gives 50 / 200 = 0.25.
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {axisValue(0), axisValue(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 target) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    UpdateBounds();
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float contentSize = axis == 0 ? contentBounds_.width : contentBounds_.height;
        float viewSize = axis == 0 ? viewBounds_.width : viewBounds_.height;
        float contentMin = axis == 0 ? contentBounds_.x : contentBounds_.y;
        float viewMin = axis == 0 ? viewBounds_.x : viewBounds_.y;
        float hidden = contentSize - viewSize;
        // The reverse of normalizedPosition: with 200 hidden and the view starting at 0, a target
        // of 0.25 wants the content to start at -50.
        float wanted = viewMin - Mathf::Clamp01(axis == 0 ? target.x : target.y) * hidden;
        Along(position, axis) += wanted - contentMin;
    }
    SetContentAnchoredPosition(position);
    // Leftover speed would carry the content away from the place just set.
    velocity_ = {};
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({normalizedPosition().x, value});
}

}  // namespace engine

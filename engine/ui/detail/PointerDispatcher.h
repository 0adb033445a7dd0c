#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::detail {

/// The primary pointer as this frame latched it.
struct PointerInput {
    Vector2 position;
    bool down = false;
    bool held = false;
    bool up = false;
    /// A finger, which leaves the screen when lifted (so hover ends with the release).
    bool touch = false;
    Vector2 scroll;
    double time = 0;
};

/// Turns the latched pointer and what it is over into the event sequence: exit and enter as the
/// hovered object changes, down and potential drag on a press, begin drag once the pointer
/// moves past the threshold (which takes the press away from a press handler that does not
/// drag: a list scrolled by a drag that began on one of its buttons does not click it), drag,
/// up, click when released over the object pressed, end drag, and the wheel.
class PointerDispatcher {
public:
    float dragThreshold = 10;

    void Process(const PointerInput& input, const RaycastResult& hit);

    const PointerEventData& data() const { return data_; }
    bool isOverUi() const { return overUi_; }
    /// A press that began over the interface, held or released this frame; or, without a press,
    /// the pointer over it.
    bool isConsumed() const { return pressing_ || releasedThisFrame_ ? pressOnUi_ : overUi_; }

private:
    void UpdateHover(GameObject* target);
    void Press(GameObject* target, double time);
    void Drag();
    void Release(GameObject* target);

    PointerEventData data_;
    Ref<GameObject> lastPress_;
    bool pressing_ = false;
    bool pressOnUi_ = false;
    bool overUi_ = false;
    bool releasedThisFrame_ = false;
};

}  // namespace engine::detail

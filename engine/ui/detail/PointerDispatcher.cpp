/*
 * Turns one pointer sample and its hit per frame into enter, exit, down, up, click, drag and
 * scroll events. A press remembers the object that took it and the object that may be dragged, and
 * later frames send to those even when the pointer has moved elsewhere. One shared event record
 * carries this state between frames and goes to every handler, so fields are updated before the
 * events that report them.
 */
#include "engine/ui/detail/PointerDispatcher.h"

#include <algorithm>

#include "engine/ui/EventHandlers.h"

namespace engine::detail {

namespace {

template <class H, class F>
void Send(const Ref<GameObject>& target, F&& call) {
    // Resolved at the moment of sending, so an object destroyed by an earlier handler is skipped.
    if (GameObject* o = target.Get()) ExecuteEvent<H>(*o, std::forward<F>(call));
}

}  // namespace

void PointerDispatcher::Process(const PointerInput& in, const RaycastResult& hit) {
    releasedThisFrame_ = false;
    data_.delta = in.position - data_.position;
    data_.position = in.position;
    data_.scrollDelta = in.scroll;
    data_.button = PointerButton::Left;
    data_.pointerCurrentRaycast = hit;
    overUi_ = hit.isValid();
    GameObject* target = hit.gameObject.Get();

    // Hover comes first, so an object is entered before it is pressed. Press, drag and release
    // follow in that order, which lets a press and release within one frame still make a click.
    UpdateHover(target);
    if (in.down) Press(target, in.time);
    // Runs on the release frame too, so the last movement is delivered before the drag ends.
    if (pressing_ && (in.held || in.up)) Drag();
    if (in.up && pressing_) Release(target);
    // A finger lifted is no longer over anything.
    if (in.up && in.touch) UpdateHover(nullptr);

    if (in.scroll != Vector2{}) {
        if (GameObject* scroller = FindEventHandler<IScrollHandler>(target)) {
            ExecuteEvent<IScrollHandler>(*scroller, [&](IScrollHandler& h) { h.OnScroll(data_); });
        }
    }
}

// Compares the chain of the target and its parents with the previous one. Moving between two
// children of one parent exits the first and enters the second, while the parent hears nothing. A
// null target gives an empty chain and exits everything.
void PointerDispatcher::UpdateHover(GameObject* target) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = target; o != nullptr; o = o->parent()) chain.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    std::vector<Ref<GameObject>> previous = std::move(data_.hovered);
    // Stored before any event, so handlers already see the new hover state.
    data_.hovered = chain;
    data_.pointerEnter = target;
    for (const auto& o : previous) {
        if (o && !contains(chain, o)) {
            Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
        }
    }
    for (const auto& o : chain) {
        if (!contains(previous, o)) {
            Send<IPointerEnterHandler>(o,
                                       [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
        }
    }
}

void PointerDispatcher::Press(GameObject* target, double time) {
    pressing_ = true;
    pressOnUi_ = target != nullptr;
    data_.eligibleForClick = true;
    data_.dragging = false;
    // Set again for each press; a handler of the potential drag event below can clear it to start
    // dragging without the threshold.
    data_.useDragThreshold = true;
    data_.delta = {};
    data_.pressPosition = data_.position;
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;

    GameObject* press = FindEventHandler<IPointerDownHandler>(target);
    if (press != nullptr) {
        ExecuteEvent<IPointerDownHandler>(*press,
                                          [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    } else {
        // With nobody to take the press, the click handler becomes the pressed object, so it can
        // still be matched on release.
        press = FindEventHandler<IPointerClickHandler>(target);
    }
    // Time is measured from the previous press, not the first: presses on one object at 1.0, 1.2
    // and 1.4 seconds count 1, 2, 3. A gap of 0.3 or more starts again at 1.
    if (press != nullptr && press == lastPress_.Get() && time - data_.clickTime < 0.3) {
        ++data_.clickCount;
    } else {
        data_.clickCount = 1;
    }
    data_.clickTime = time;
    data_.pointerPress = press;
    lastPress_ = press;

    data_.pointerDrag = FindEventHandler<IDragHandler>(target);
    Send<IInitializePotentialDragHandler>(data_.pointerDrag,
                                          [&](auto& h) { h.OnInitializePotentialDrag(data_); });
}

void PointerDispatcher::Drag() {
    if (!data_.pointerDrag) return;
    if (!data_.dragging) {
        float travelled = (data_.position - data_.pressPosition).Magnitude();
        // Distance is taken from where the press began, so slow movement adds up until it reaches
        // the threshold.
        if (data_.useDragThreshold && travelled < dragThreshold) return;
        Send<IBeginDragHandler>(data_.pointerDrag,
                                [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
    } else if (data_.delta == Vector2{}) {
        // Once dragging, a pointer that stays still sends nothing.
        return;
    }
    // The drag takes the press from an object that does not drag itself.
    if (data_.pointerPress && data_.pointerPress != data_.pointerDrag) {
        Send<IPointerUpHandler>(data_.pointerPress,
                                [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        // The pressed object has had its up event, so forgetting it here prevents a second one,
        // and a click, on release.
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
    }
    Send<IDragHandler>(data_.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void PointerDispatcher::Release(GameObject* target) {
    Send<IPointerUpHandler>(data_.pointerPress,
                            [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // A click needs the release to lead to the same object that holds the press; letting go
    // elsewhere sends only the up event.
    GameObject* clickHandler = FindEventHandler<IPointerClickHandler>(target);
    if (data_.pointerPress && data_.pointerPress == clickHandler && data_.eligibleForClick) {
        Send<IPointerClickHandler>(data_.pointerPress,
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    // The drag ends after up and click, so handlers of those can still see that a drag was under
    // way.
    if (data_.dragging) {
        Send<IEndDragHandler>(data_.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    // Cleared only after the events, which read these fields. The hover chain is left alone.
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    pressing_ = false;
    releasedThisFrame_ = true;
}

}  // namespace engine::detail

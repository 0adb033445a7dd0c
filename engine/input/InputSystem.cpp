#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

InputSystem& InputSystem::Install() {
    return static_cast<InputSystem&>(Runtime::Get().AddSystem(std::make_unique<InputSystem>()));
}

InputSystem* InputSystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindSystem<InputSystem>() : nullptr;
}

void InputSystem::Queue(const InputEvent& event) {
    queue_.push_back(event);
}

void InputSystem::SampleInput() {
    keysDown_.reset();
    keysUp_.reset();
    buttonsDown_ = {};
    buttonsUp_ = {};
    // Touches that ended were reported for one frame; the rest are still unless they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<InputEvent> events;
    events.swap(queue_);
    for (const InputEvent& e : events) Apply(e);
    UpdateTilt(Time::unscaledDeltaTime());
}

void InputSystem::PressButton(int button, Vector2 at) {
    pointer_ = at;
    if (!ValidButton(button)) return;
    if (!buttonsHeld_[button]) buttonsDown_[button] = true;
    buttonsHeld_[button] = true;
    if (button == 1) dragStartX_ = at.x;
}

void InputSystem::ReleaseButton(int button, Vector2 at) {
    pointer_ = at;
    if (!ValidButton(button)) return;
    if (buttonsHeld_[button]) buttonsUp_[button] = true;
    buttonsHeld_[button] = false;
    if (button == 1) dragStartX_.reset();
}

void InputSystem::Apply(const InputEvent& e) {
    auto key = static_cast<size_t>(e.key);
    switch (e.type) {
        case InputEvent::Type::KeyDown:
            if (key == 0 || key >= keysHeld_.size()) return;
            if (!keysHeld_[key]) keysDown_[key] = true;
            keysHeld_[key] = true;
            return;
        case InputEvent::Type::KeyUp:
            if (key == 0 || key >= keysHeld_.size()) return;
            if (keysHeld_[key]) keysUp_[key] = true;
            keysHeld_[key] = false;
            return;
        case InputEvent::Type::PointerDown:
            PressButton(e.button, e.position);
            return;
        case InputEvent::Type::PointerUp:
            ReleaseButton(e.button, e.position);
            return;
        case InputEvent::Type::PointerMove:
            pointer_ = e.position;
            return;
        case InputEvent::Type::TouchDown: {
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.fingerId == e.touchId; });
            if (it == touches_.end()) {
                touches_.push_back({e.touchId, e.position, {}, TouchPhase::Began});
            } else {
                *it = {e.touchId, e.position, {}, TouchPhase::Began};
            }
            if (!pointerTouch_) {
                pointerTouch_ = e.touchId;
                PressButton(0, e.position);
            }
            return;
        }
        case InputEvent::Type::TouchMove:
            for (Touch& t : touches_) {
                if (t.fingerId != e.touchId || t.phase == TouchPhase::Ended) continue;
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            }
            if (pointerTouch_ == e.touchId) pointer_ = e.position;
            return;
        case InputEvent::Type::TouchUp:
            for (Touch& t : touches_) {
                if (t.fingerId != e.touchId) continue;
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                t.phase = TouchPhase::Ended;
            }
            if (pointerTouch_ == e.touchId) {
                pointerTouch_.reset();
                ReleaseButton(0, e.position);
            }
            return;
    }
}

void InputSystem::UpdateTilt(float dt) {
    float step = tilt.keyRate * std::max(dt, 0.0f);
    bool left = KeyHeld(KeyCode::LeftArrow);
    bool right = KeyHeld(KeyCode::RightArrow);
    float target = (right ? tilt.maxAngle : 0.0f) - (left ? tilt.maxAngle : 0.0f);
    keyTilt_ = Mathf::MoveTowards(keyTilt_, target, step);
    tilt_ = keyTilt_;
    if (dragStartX_ && ButtonHeld(1) && tilt.dragPixelsPerDegree > 0) {
        float drag = (pointer_.x - *dragStartX_) / tilt.dragPixelsPerDegree;
        tilt_ = Mathf::Clamp(keyTilt_ + drag, -tilt.maxAngle, tilt.maxAngle);
    }
}

Vector3 InputSystem::acceleration() const {
    if (forcedAcceleration_) return *forcedAcceleration_;
    float radians = tilt_ * Mathf::Deg2Rad;
    return {std::sin(radians), -std::cos(radians), 0};
}

}  // namespace engine

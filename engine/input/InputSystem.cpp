/*
 * Turns queued input events into per-frame state that callers can poll. Queue only stores and
 * announces an event; the polled state changes when SampleInput runs in the runtime's input phase,
 * clears the one-frame flags and passes events to Apply in order. An event that would change the
 * same source twice in a frame goes back to the queue. UpdateTilt comes last because it reads the
 * keys, buttons and pointer that Apply has just set, and acceleration() is computed from its
 * result.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

InputSystem& InputSystem::Install() {
    Runtime& runtime = Runtime::Get();
    auto& system = static_cast<InputSystem&>(runtime.AddSystem(std::make_unique<InputSystem>()));
    system.phase_ = runtime.phases().Add(FramePhase::Input, "input",
                                         [&system](float) { system.SampleInput(); });
    return system;
}

InputSystem* InputSystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindSystem<InputSystem>() : nullptr;
}

void InputSystem::Queue(const InputEvent& event) {
    queue_.push_back(event);
    // Events that SampleInput puts back go straight into queue_ without a second announcement, so
    // one that is held back latches later than the number given here.
    queued.Emit(event, samples_);
}

namespace {

/// What an event changes: a key, a pointer button or a touch; pointer moves change none.
struct InputSource {
    // 1 is a key, 2 a button, 3 a touch; this keeps button 1 and touch 1 from comparing equal.
    int kind = 0;
    int code = 0;
    bool operator==(const InputSource&) const = default;
};

std::optional<InputSource> SourceOf(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            return InputSource{1, static_cast<int>(e.key)};
        case InputEvent::Type::PointerDown:
        case InputEvent::Type::PointerUp:
            return InputSource{2, e.button};
        case InputEvent::Type::TouchDown:
        case InputEvent::Type::TouchMove:
        case InputEvent::Type::TouchUp:
            return InputSource{3, e.touchId};
        case InputEvent::Type::PointerMove:
        case InputEvent::Type::Scroll:
        case InputEvent::Type::Acceleration:
            return std::nullopt;
    }
    return std::nullopt;
}

bool Contains(const std::vector<InputSource>& list, const InputSource& source) {
    return std::find(list.begin(), list.end(), source) != list.end();
}

}  // namespace

void InputSystem::SampleInput() {
    // Comes before the count goes up and before queue_ is taken, so events a listener queues here
    // carry this sample's number and are handled in it, behind those held back earlier.
    sampling.Emit(samples_);
    ++samples_;
    keysDown_.reset();
    keysUp_.reset();
    buttonsDown_ = {};
    buttonsUp_ = {};
    scrollDelta_ = {};
    // Touches that ended were reported for one frame; the rest are still unless they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::vector<InputEvent> events;
    // Empties queue_, so events put back below collect there while the loop walks its own list.
    events.swap(queue_);
    // A source that already changed this frame keeps its later events for the next one, in
    // order, so a press and release between two frames is seen as a press and then a release.
    std::vector<InputSource> changed;
    std::vector<InputSource> waiting;
    for (const InputEvent& e : events) {
        std::optional<InputSource> source = SourceOf(e);
        // Once one event of a source waits, its later ones must wait too, moves included, or they
        // would overtake it. Down, up, down of one key in a batch gives down now, up in the next
        // sample and down in the one after.
        if (source && Contains(waiting, *source)) {
            queue_.push_back(e);
            continue;
        }
        bool transition = e.type != InputEvent::Type::TouchMove && source.has_value();
        if (transition && Contains(changed, *source)) {
            waiting.push_back(*source);
            queue_.push_back(e);
            continue;
        }
        // A down for a key already held changes nothing, so it does not use up the key's one
        // change and an up can still follow in this frame.
        if (Apply(e) && transition) changed.push_back(*source);
    }
    UpdateTilt(Time::unscaledDeltaTime());
}

bool InputSystem::PressButton(int button, Vector2 at) {
    pointer_ = at;
    if (!ValidButton(button)) return false;
    bool pressed = !buttonsHeld_[button];
    if (pressed) buttonsDown_[button] = true;
    buttonsHeld_[button] = true;
    if (button == 1) dragStartX_ = at.x;
    return pressed;
}

bool InputSystem::ReleaseButton(int button, Vector2 at) {
    pointer_ = at;
    if (!ValidButton(button)) return false;
    bool released = buttonsHeld_[button];
    if (released) buttonsUp_[button] = true;
    buttonsHeld_[button] = false;
    if (button == 1) dragStartX_.reset();
    return released;
}

bool InputSystem::Apply(const InputEvent& e) {
    auto key = static_cast<size_t>(e.key);
    switch (e.type) {
        case InputEvent::Type::KeyDown: {
            // Rejects KeyCode::None and values past the end, because the bitset's operator[] does
            // no range check.
            if (key == 0 || key >= keysHeld_.size()) return false;
            bool pressed = !keysHeld_[key];
            if (pressed) keysDown_[key] = true;
            keysHeld_[key] = true;
            return pressed;
        }
        case InputEvent::Type::KeyUp: {
            if (key == 0 || key >= keysHeld_.size()) return false;
            bool released = keysHeld_[key];
            if (released) keysUp_[key] = true;
            keysHeld_[key] = false;
            return released;
        }
        case InputEvent::Type::PointerDown:
            return PressButton(e.button, e.position);
        case InputEvent::Type::PointerUp:
            return ReleaseButton(e.button, e.position);
        case InputEvent::Type::PointerMove:
            pointer_ = e.position;
            return false;
        case InputEvent::Type::Scroll:
            scrollDelta_ += e.scroll;
            return false;
        case InputEvent::Type::Acceleration:
            forcedAcceleration_ = e.acceleration;
            return false;
        case InputEvent::Type::TouchDown: {
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.fingerId == e.touchId; });
            if (it == touches_.end()) {
                touches_.push_back({e.touchId, e.position, {}, TouchPhase::Began});
            } else {
                *it = {e.touchId, e.position, {}, TouchPhase::Began};
            }
            // Later fingers leave the pointer alone. When the first one lifts, no remaining finger
            // takes over; the next touch down does.
            if (!pointerTouch_) {
                pointerTouch_ = e.touchId;
                PressButton(0, e.position);
            }
            return true;
        }
        case InputEvent::Type::TouchMove:
            for (Touch& t : touches_) {
                if (t.fingerId != e.touchId || t.phase == TouchPhase::Ended) continue;
                // Adds up several moves in one frame: x going 10, 12, 15 gives a delta of 5.
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                // A touch that began in this frame stays Began, or readers would miss its start.
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            }
            if (pointerTouch_ == e.touchId) pointer_ = e.position;
            return false;
        case InputEvent::Type::TouchUp: {
            bool ended = false;
            for (Touch& t : touches_) {
                if (t.fingerId != e.touchId) continue;
                t.deltaPosition += e.position - t.position;
                t.position = e.position;
                t.phase = TouchPhase::Ended;
                ended = true;
            }
            if (pointerTouch_ == e.touchId) {
                pointerTouch_.reset();
                ReleaseButton(0, e.position);
            }
            return ended;
        }
    }
    return false;
}

void InputSystem::UpdateTilt(float dt) {
    // With the default rate of 90 and a dt of 1/60 the angle may change by 1.5 degrees. A negative
    // dt counts as 0.
    float step = tilt.keyRate * std::max(dt, 0.0f);
    bool left = KeyHeld(KeyCode::LeftArrow);
    bool right = KeyHeld(KeyCode::RightArrow);
    float target = (right ? tilt.maxAngle : 0.0f) - (left ? tilt.maxAngle : 0.0f);
    keyTilt_ = Mathf::MoveTowards(keyTilt_, target, step);
    tilt_ = keyTilt_;
    if (dragStartX_ && ButtonHeld(1) && tilt.dragPixelsPerDegree > 0) {
        // The drag is added on top of keyTilt_ without being stored in it, so letting go drops
        // back to the key angle at once. At 6 pixels per degree, dragging from x 100 to 160 adds
        // 10 degrees.
        float drag = (pointer_.x - *dragStartX_) / tilt.dragPixelsPerDegree;
        tilt_ = Mathf::Clamp(keyTilt_ + drag, -tilt.maxAngle, tilt.maxAngle);
    }
}

Vector3 InputSystem::acceleration() const {
    if (forcedAcceleration_) return *forcedAcceleration_;
    // A tilt of 30 degrees gives about (0.5, -0.87, 0), a vector of length 1.
    float radians = tilt_ * Mathf::Deg2Rad;
    return {std::sin(radians), -std::cos(radians), 0};
}

}  // namespace engine

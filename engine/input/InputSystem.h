#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/core/Signal.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

/// How the desktop imitates a phone's accelerometer.
struct TiltSettings {
    /// Degrees per real second while an arrow key is held, and back towards upright after.
    float keyRate = 90;
    float maxAngle = 60;
    /// Horizontal pixels of a right-button drag per degree.
    float dragPixelsPerDegree = 6;
};

/// Collects the events of a frame and, when the frame samples input, latches them: "down" and "up"
/// are true for exactly the frame that saw them, "held" from down to up. A key, button or touch
/// changes state at most once per frame: a tap shorter than a frame reads as down (and held) in
/// the next frame and as up in the one after it. The first touch also drives the primary pointer,
/// as on a phone.
class InputSystem : public RuntimeSystem {
public:
    /// Adds an input system to the current runtime, sampled in its input phase.
    static InputSystem& Install();
    /// The current runtime's input system, or null.
    static InputSystem* Current();

    void Queue(const InputEvent& event);
    /// Latches the events queued since the last call.
    void SampleInput();
    /// How many times input was latched: events queued now are latched in the sample of this
    /// number (the first frame's is 0).
    int64_t sampleCount() const { return samples_; }
    /// Every event as it is queued, with the number of the sample that will latch it.
    Signal<const InputEvent&, int64_t> queued;
    /// At the start of each sample, with its number, before the queue is latched: a player of
    /// recorded input queues that frame's events here.
    Signal<int64_t> sampling;

    bool KeyHeld(KeyCode key) const { return Test(keysHeld_, key); }
    bool KeyDown(KeyCode key) const { return Test(keysDown_, key); }
    bool KeyUp(KeyCode key) const { return Test(keysUp_, key); }
    bool ButtonHeld(int button) const { return ValidButton(button) && buttonsHeld_[button]; }
    bool ButtonDown(int button) const { return ValidButton(button) && buttonsDown_[button]; }
    bool ButtonUp(int button) const { return ValidButton(button) && buttonsUp_[button]; }
    Vector2 pointerPosition() const { return pointer_; }
    /// Wheel notches turned since the previous frame (+y away from the user).
    Vector2 mouseScrollDelta() const { return scrollDelta_; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool AnyKeyDown() const {
        return keysDown_.any() || buttonsDown_[0] || buttonsDown_[1] || buttonsDown_[2];
    }

    /// In units of g: (0, -1, 0) is a phone held upright, x grows as its right side goes down.
    Vector3 acceleration() const;
    /// Fixes the value (tests, a replay); the desktop imitation stops until cleared.
    void SetAcceleration(Vector3 value) { forcedAcceleration_ = value; }
    void ClearAcceleration() { forcedAcceleration_.reset(); }
    /// The imitated tilt in degrees, positive to the right.
    float tiltAngle() const { return tilt_; }
    TiltSettings tilt;

private:
    using KeySet = std::bitset<static_cast<size_t>(KeyCode::Count)>;
    static bool Test(const KeySet& set, KeyCode key) {
        auto i = static_cast<size_t>(key);
        return i < set.size() && set[i];
    }
    static bool ValidButton(int button) { return button >= 0 && button < 3; }
    /// Whether the event changed the state of its key, button or touch.
    bool Apply(const InputEvent& event);
    bool PressButton(int button, Vector2 at);
    bool ReleaseButton(int button, Vector2 at);
    void UpdateTilt(float dt);

    std::vector<InputEvent> queue_;
    KeySet keysHeld_, keysDown_, keysUp_;
    std::array<bool, 3> buttonsHeld_{}, buttonsDown_{}, buttonsUp_{};
    Vector2 pointer_;
    Vector2 scrollDelta_;
    std::vector<Touch> touches_;
    std::optional<int> pointerTouch_;
    std::optional<Vector3> forcedAcceleration_;
    int64_t samples_ = 0;
    float tilt_ = 0;
    float keyTilt_ = 0;
    std::optional<float> dragStartX_;
    Connection phase_;
};

}  // namespace engine

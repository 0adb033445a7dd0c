#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;

/// Tweens are found and killed by id: a number (often an object's instance id) or a text.
using TweenId = std::variant<std::monostate, int64_t, std::string>;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenState;
}

/// Handle of a running tween, delayed call or sequence. Setters return the handle for chaining;
/// every setter is safe on an empty or finished handle.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// True: real time, running while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetId(int64_t id);
    Tween& SetId(std::string id);
    /// -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Killed without completing once the object is gone.
    Tween& SetLink(const Object& object);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsComplete() const;
    float Duration() const;
    float Elapsed() const;

    std::shared_ptr<detail::TweenState> state() const { return state_; }

protected:
    std::shared_ptr<detail::TweenState> state_;
};

/// Intervals, callbacks and tweens placed on one timeline.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenState> state) : Tween(std::move(state)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};

/// The tweening facility of the current runtime. The default easing is OutQuad; tweens run in game
/// time unless SetUpdate(true). A tween made during a frame starts advancing with the next frame.
class Tweens {
public:
    static Tween To(float from, float to, float duration, std::function<void(float)> setter);
    static Tween To(int from, int to, float duration, std::function<void(int)> setter);
    static Tween To(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter);
    static Tween To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
    static Tween To(Color from, Color to, float duration, std::function<void(Color)> setter);
    /// Reads the start value when the tween starts, after its delay.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 to, float duration);
    static Tween DelayedCall(float delay, std::function<void()> callback,
                             bool unscaledTime = false);
    static Sequence CreateSequence();

    /// Returns how many were killed.
    static int Kill(const TweenId& id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const TweenId& id);
    static int ActiveCount();
};

}  // namespace engine

/*
 * Creates the shared state behind tweens, delayed calls and sequences, and lets handles change it.
 * The `Tweens` factories wrap the caller's setter in an `apply` closure, and `Make` registers the
 * state with the runtime's TweenManager, which advances it. Copies of a handle share one state, so
 * they act on the same tween. A sequence stores its children with start times and takes over
 * driving them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

using detail::TweenState;

// A negative duration becomes 0. Without a manager the state is still returned, so handles work,
// but nothing advances it.
std::shared_ptr<TweenState> Make(float duration) {
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(0.0f, duration);
    Runtime& rt = Runtime::Get();
    if (TweenManager* manager = TweenManager::Of(rt)) manager->Add(state, rt.clock().frameCount);
    return state;
}

// Not clamped, so curves that overshoot, such as Back and Elastic, can carry the value past its
// ends.
template <class T>
T Lerp(T a, T b, float t) {
    return a + (b - a) * t;
}

Color Lerp(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

template <class T>
Tween MakeValue(T from, T to, float duration, std::function<void(T)> setter) {
    auto state = Make(duration);
    state->apply = [from, to, setter = std::move(setter)](float t) {
        if (setter) setter(Lerp(from, to, t));
    };
    return Tween(state);
}

// Places a tween `at` seconds into the sequence and stretches the sequence to cover it. The
// child's delay and loops are read here, so setting them afterwards does not lengthen the sequence
// or move its neighbours.
void Adopt(const std::shared_ptr<TweenState>& seq, const Tween& tween, double at) {
    auto child = tween.state();
    if (!child || child == seq) return;
    child->nested = true;  // the sequence drives it from now on
    seq->items.push_back({at, child, {}, false});
    double end = at + child->TotalDuration();
    seq->duration = std::max(seq->duration, end);
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    if (state_) state_->unscaled = unscaledTime;
    return *this;
}
Tween& Tween::SetId(int64_t id) {
    if (state_) state_->id = id;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (state_) state_->id = std::move(id);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        state_->loops = loops == 0 ? 1 : loops;
        state_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetLink(const Object& object) {
    if (state_) {
        state_->link = object.LifeToken();
        // A weak pointer that was never set also reads as expired; this flag tells an unlinked
        // tween from one whose object is gone.
        state_->linked = true;
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    if (state_) state_->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (state_) state_->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

// With `complete`, the jump to the end and its callbacks run inside this call. The manager's list
// is left alone; its next Update drops the entry.
void Tween::Kill(bool complete) {
    if (!state_ || state_->killed) return;
    if (complete) TweenManager::Complete(*state_);
    state_->killed = true;
}

bool Tween::IsActive() const {
    return state_ && !state_->killed && !state_->complete;
}
bool Tween::IsComplete() const {
    return state_ && state_->complete;
}
float Tween::Duration() const {
    return state_ ? static_cast<float>(state_->duration) : 0;
}
// Includes the delay, and stops counting once a sequence drives the tween.
float Tween::Elapsed() const {
    return state_ ? static_cast<float>(state_->elapsed) : 0;
}

// Starts the tween at the current end and remembers that start for Join. Appending 1 s, then 2 s
// gives starts 0 and 1 and an end of 3; joining a 3 s tween then starts it at 1 and moves the end
// to 4.
Sequence& Sequence::Append(const Tween& tween) {
    if (!state_) return *this;
    state_->lastAppendAt = state_->sequenceEnd;
    Adopt(state_, tween, state_->sequenceEnd);
    if (tween.state()) state_->sequenceEnd += tween.state()->TotalDuration();
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (!state_) return *this;
    Adopt(state_, tween, state_->lastAppendAt);
    if (tween.state()) {
        state_->sequenceEnd =
            std::max(state_->sequenceEnd, state_->lastAppendAt + tween.state()->TotalDuration());
    }
    return *this;
}

// Leaves `sequenceEnd` alone, so a later Append still follows the appended items, even if this
// tween ends later.
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (!state_) return *this;
    Adopt(state_, tween, atSeconds);
    return *this;
}

// `lastAppendAt` is unchanged, so a Join after the interval still starts beside the last appended
// tween.
Sequence& Sequence::AppendInterval(float seconds) {
    if (!state_) return *this;
    state_->sequenceEnd += std::max(0.0f, seconds);
    state_->duration = std::max(state_->duration, state_->sequenceEnd);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!state_) return *this;
    state_->items.push_back({state_->sequenceEnd, nullptr, std::move(callback), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (!state_) return *this;
    state_->items.push_back({atSeconds, nullptr, std::move(callback), false});
    // Otherwise the sequence could finish before this time and the callback would not run.
    state_->duration = std::max<double>(state_->duration, atSeconds);
    return *this;
}

Tween Tweens::To(float from, float to, float duration, std::function<void(float)> setter) {
    return MakeValue<float>(from, to, duration, std::move(setter));
}

Tween Tweens::To(int from, int to, float duration, std::function<void(int)> setter) {
    auto state = Make(duration);
    // Interpolates in double and rounds halves away from zero: 0 to 10 at t = 0.25 gives 2.5, so
    // the setter gets 3.
    state->apply = [from, to, setter = std::move(setter)](float t) {
        if (setter)
            setter(static_cast<int>(std::lround(from + (to - from) * static_cast<double>(t))));
    };
    return Tween(state);
}

Tween Tweens::To(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter) {
    return MakeValue<Vector2>(from, to, duration, std::move(setter));
}

Tween Tweens::To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    return MakeValue<Vector3>(from, to, duration, std::move(setter));
}

Tween Tweens::To(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return MakeValue<Color>(from, to, duration, std::move(setter));
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                 float duration) {
    auto state = Make(duration);
    // Shared between two closures: `captureStart` writes the start value and `apply` reads it on
    // each step.
    auto from = std::make_shared<float>(0.0f);
    state->captureStart = [from, getter] { *from = getter ? getter() : 0.0f; };
    state->apply = [from, to, setter = std::move(setter)](float t) {
        if (setter) setter(*from + (to - *from) * t);
    };
    return Tween(state);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                 float duration) {
    auto state = Make(duration);
    auto from = std::make_shared<Vector3>();
    state->captureStart = [from, getter] { *from = getter ? getter() : Vector3{}; };
    state->apply = [from, to, setter = std::move(setter)](float t) {
        if (setter) setter(*from + (to - *from) * t);
    };
    return Tween(state);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
    // Length 0 makes the manager finish the tween as soon as the delay has passed, so `apply` runs
    // a single time. Killing it with `complete` before then runs the callback early.
    auto state = Make(0);
    state->delay = std::max(0.0f, delay);
    state->unscaled = unscaledTime;
    state->ease = Ease::Linear;
    // Runs once, when the zero-length tween lands on its end.
    state->apply = [callback = std::move(callback)](float) {
        if (callback) callback();
    };
    return Tween(state);
}

// Starts at length 0 and grows as items are added. The manager skips a tween in the frame it was
// made, which leaves time to fill it.
Sequence Tweens::CreateSequence() {
    auto state = Make(0);
    state->isSequence = true;
    state->ease = Ease::Linear;
    return Sequence(state);
}

int Tweens::Kill(const TweenId& id, bool complete) {
    TweenManager* manager = TweenManager::Of(Runtime::Get());
    return manager != nullptr ? manager->Kill(id, complete) : 0;
}
int Tweens::KillAll(bool complete) {
    TweenManager* manager = TweenManager::Of(Runtime::Get());
    return manager != nullptr ? manager->KillAll(complete) : 0;
}
bool Tweens::IsTweening(const TweenId& id) {
    TweenManager* manager = TweenManager::Of(Runtime::Get());
    return manager != nullptr && manager->IsTweening(id);
}
int Tweens::ActiveCount() {
    TweenManager* manager = TweenManager::Of(Runtime::Get());
    return manager != nullptr ? manager->ActiveCount() : 0;
}

}  // namespace engine

/*
 * Advances the runtime's tweens and settles how they end. Update adds the frame's time to each
 * top-level tween and passes the total to GoTo, which starts it, applies the value or walks a
 * sequence's items, and fires callbacks. Finished, killed and nested tweens can stay in `tweens_`
 * until the end of Update, so the other methods filter them by flag.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

TweenManager& TweenManager::Install(Runtime& runtime) {
    auto manager = std::make_unique<TweenManager>();
    TweenManager& ref = *manager;
    runtime.Install(std::unique_ptr<TweenRunner>(std::move(manager)));
    return ref;
}

TweenManager* TweenManager::Of(Runtime& runtime) {
    auto* manager = dynamic_cast<TweenManager*>(&runtime.tweens());
    // The local type keys a flag kept per runtime, so each runtime logs the error once.
    struct Warned {
        bool once = false;
    };
    if (manager == nullptr && !std::exchange(runtime.services().Get<Warned>().once, true)) {
        Log::Error("This runtime has no tween manager installed: tweens do not run");
    }
    return manager;
}

namespace detail {

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
double TweenState::TotalDuration() const {
    if (loops < 0) return INFINITY;
    return delay + duration * std::max(1, loops);
}

}  // namespace detail

namespace {

// An empty id matches nothing, so it cannot sweep up the tweens that were given no id.
bool Matches(const detail::TweenState& t, const TweenId& id) {
    return !std::holds_alternative<std::monostate>(id) && t.id == id;
}

bool LinkGone(const detail::TweenState& t) {
    return t.linked && t.link.expired();
}

}  // namespace

void TweenManager::Add(const std::shared_ptr<detail::TweenState>& tween, int64_t frame) {
    tween->createdFrame = frame;
    tweens_.push_back(tween);
}

void TweenManager::GoTo(detail::TweenState& t, double time) {
    if (t.killed || t.complete) return;
    if (time < t.delay) return;
    if (!t.started) {
        t.started = true;
        // The start value is read before `onStart` runs and can change it.
        if (t.captureStart) t.captureStart();
        if (t.onStart) t.onStart();
    }
    double local = time - t.delay;
    bool finished = false;
    double progress;
    if (t.isSequence) {
        progress = local;
        for (auto& item : t.items) {
            if (t.killed) return;
            if (item.callback) {
                // Later steps pass this point again; `fired` keeps the callback to one run.
                if (!item.fired && local >= item.at) {
                    item.fired = true;
                    item.callback();
                }
            } else if (item.tween && local >= item.at) {
                GoTo(*item.tween, local - item.at);
            }
        }
        finished = local >= t.duration;
    } else {
        double span = t.duration;
        if (span <= 0) {
            progress = 1;
            finished = true;
        } else {
            // With a span of 2 and 3 Yoyo loops, local 3.5 has 1 loop done and progress 0.75,
            // which the odd loop turns into 0.25. At local 6 the tween finishes, on 1 because the
            // loop count is odd.
            double loopsDone = std::floor(local / span);
            bool infinite = t.loops < 0;
            int loops = std::max(1, t.loops);
            if (!infinite && loopsDone >= loops) {
                finished = true;
                progress = (t.loopType == LoopType::Yoyo && loops % 2 == 0) ? 0 : 1;
            } else {
                progress = (local - loopsDone * span) / span;
                if (t.loopType == LoopType::Yoyo && static_cast<int64_t>(loopsDone) % 2 == 1) {
                    progress = 1 - progress;
                }
            }
        }
        if (t.apply) t.apply(EaseValue(t.ease, static_cast<float>(progress)));
    }
    if (t.killed) return;
    if (t.onUpdate) t.onUpdate();
    // `onUpdate` may have killed or completed the tween, so both flags are read again. `complete`
    // is set before `onComplete` so that a nested call cannot fire it twice.
    if (finished && !t.killed && !t.complete) {
        t.complete = true;
        if (t.onComplete) t.onComplete();
    }
}

void TweenManager::Complete(detail::TweenState& t) {
    if (t.killed || t.complete) return;
    double end = t.loops < 0 ? t.delay + t.duration : t.TotalDuration();
    // The small margin keeps rounding, when the delay is subtracted again, from leaving the tween
    // just short of its last loop.
    GoTo(t, end + 1e-9);
    if (!t.complete) {
        // A sequence jumped to its end: make sure every part has landed.
        t.complete = true;
        if (t.onComplete) t.onComplete();
    }
}

void TweenManager::Update(double dt, double udt, int64_t frame) {
    // Callbacks can add tweens and make the vector reallocate: the fixed count leaves new ones for
    // a later Update, and indexing with a copied pointer stays valid.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        auto tween = tweens_[i];
        if (tween->killed || tween->complete || tween->nested) continue;
        if (LinkGone(*tween)) {
            tween->killed = true;
            continue;
        }
        if (tween->createdFrame >= frame) continue;
        tween->elapsed += tween->unscaled ? udt : dt;
        GoTo(*tween, tween->elapsed);
    }
    // Nested tweens leave the list here but live on in their sequence's items.
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(),
                       [](const auto& t) { return t->killed || t->complete || t->nested; }),
        tweens_.end());
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    int n = 0;
    // Complete runs callbacks that may add tweens, so the loop walks a copy; tweens started there
    // are not killed.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->killed || t->complete || t->nested || !Matches(*t, id)) continue;
        if (complete) Complete(*t);
        t->killed = true;
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->killed || t->complete || t->nested) continue;
        if (complete) Complete(*t);
        t->killed = true;
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const TweenId& id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->killed && !t->complete && !t->nested && Matches(*t, id);
    });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->killed && !t->complete && !t->nested;
    }));
}

}  // namespace engine

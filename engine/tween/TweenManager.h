#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/TweenRunner.h"
#include "engine/tween/Tween.h"

namespace engine {

class Runtime;

namespace detail {

struct SequenceItem {
    double at = 0;
    std::shared_ptr<TweenState> tween;
    std::function<void()> callback;
    bool fired = false;
};

struct TweenState {
    double duration = 0;
    double delay = 0;
    double elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    TweenId id;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> captureStart;
    std::function<void(float)> apply;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::weak_ptr<const int> link;
    bool linked = false;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool nested = false;
    bool isSequence = false;
    int64_t createdFrame = 0;
    std::vector<SequenceItem> items;
    double sequenceEnd = 0;   // where Append places the next item
    double lastAppendAt = 0;  // where Join places an item

    double TotalDuration() const;
};

}  // namespace detail

/// Owns and advances the tweens of one runtime.
class TweenManager final : public TweenRunner {
public:
    /// Gives the runtime a tween manager; the runtime owns it.
    static TweenManager& Install(Runtime& runtime);
    /// The runtime's manager; null, with an error logged once, when none was installed.
    static TweenManager* Of(Runtime& runtime);

    void Add(const std::shared_ptr<detail::TweenState>& tween, int64_t frame);
    void Update(double deltaTime, double unscaledDeltaTime, int64_t frame) override;
    int Kill(const TweenId& id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const TweenId& id) const;
    int ActiveCount() const;

    /// Moves a tween to local time t of its timeline, firing its callbacks as it passes them.
    static void GoTo(detail::TweenState& tween, double t);
    static void Complete(detail::TweenState& tween);

private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace engine

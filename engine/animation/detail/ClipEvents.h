#pragma once

#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {
class AnimationClip;
}

namespace engine::detail {

/// Upper bound on the passes one step fires a looping clip's events for, so that a tiny loop
/// under a long frame cannot flood the receivers.
inline constexpr int kMaxEventPasses = 1000;

/// The events a state passes as its time goes from `from` to `to` (clip seconds, growing across
/// loops), in the order passed: once per pass of a looping clip, at most once in all for one that
/// does not loop. An event at `from` itself counts only with includeFrom (a state's first step).
void CollectEvents(const AnimationClip& clip, bool loop, double from, double to, bool includeFrom,
                   std::vector<AnimationEvent>& out);

}  // namespace engine::detail

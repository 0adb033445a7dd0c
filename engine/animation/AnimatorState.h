#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

/// A named state of a controller layer: the clip it plays and how.
struct AnimatorState {
    std::string name;
    /// Null makes an empty state that animates nothing: on an override layer, the base shows.
    std::shared_ptr<const AnimationClip> clip;
    /// Multiplies the animator's speed; below 0 reads as 0.
    float speed = 1;
    /// Overrides the clip's looping when set.
    std::optional<bool> loop;
    /// Entered when a state that does not loop reaches its end, faded over `nextFadeSeconds`.
    /// Empty: the state holds its last frame.
    std::string next;
    float nextFadeSeconds = 0;

    bool loops() const { return loop.value_or(clip != nullptr && clip->loop); }
    float clipLength() const { return clip != nullptr ? clip->length() : 0.0f; }
};

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A layer's current state as the animator reports it.
struct AnimatorStateInfo {
    /// Empty when the layer has no state.
    std::string name;
    /// Seconds one pass takes at the state's own speed.
    float length = 0;
    /// Passes since the state began: 0.5 is half-way through the first, 1.5 through the second.
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view state) const { return name == state; }
};

}  // namespace engine

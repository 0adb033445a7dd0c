#pragma once

#include <cstdint>

namespace engine {

/// Advances the tweens and delayed calls of one runtime, once a frame. Implemented above the core
/// (the tween manager) and installed into the runtime.
class TweenRunner {
public:
    virtual ~TweenRunner() = default;
    /// Game and real seconds of the frame; tweens made during frame `frame` start in the next.
    virtual void Update(double deltaTime, double unscaledDeltaTime, int64_t frame) = 0;
};

}  // namespace engine

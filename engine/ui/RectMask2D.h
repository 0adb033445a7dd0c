#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips what is drawn below it to its rectangle, and the pointer too: a hidden part of a scroll
/// list cannot be pressed. Nested masks intersect.
class RectMask2D final : public Component {
public:
    RectMask2D() { SkipFrameCallbacks(); }
};

}  // namespace engine

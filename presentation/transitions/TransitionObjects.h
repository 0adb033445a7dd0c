#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace presentation::transitions {

/// Moves a rectangle's anchored position. Times are in seconds.
struct TransitionMoveObject {
    engine::Ref<engine::RectTransform> target;
    engine::Vector2 start;
    engine::Vector2 end;
    float duration = 0;
    float delay = 0;
};

/// Fades a group's alpha.
struct TransitionAlphaObject {
    engine::Ref<engine::CanvasGroup> target;
    float start = 0;
    float end = 1;
    float duration = 0;
    float delay = 0;
};

/// Scales a transform (local scale).
struct TransitionScaleObject {
    engine::Ref<engine::Transform> target;
    engine::Vector3 start;
    engine::Vector3 end;
    float duration = 0;
    float delay = 0;
};

}  // namespace presentation::transitions

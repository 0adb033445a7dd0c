#pragma once

#include "engine/animation/AnimationEvent.h"

namespace engine {

/// A component that takes clip events: the animator offers every event of its clips to each
/// receiver on the animated object. Implement it with an `AnimationEventTable`.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// Runs the operation the event names; false when this receiver has none by that name.
    virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;

protected:
    AnimationEventReceiver() = default;
    AnimationEventReceiver(const AnimationEventReceiver&) = default;
    AnimationEventReceiver& operator=(const AnimationEventReceiver&) = default;
};

}  // namespace engine

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Signal.h"

namespace engine {

/// The systems registered with each phase of the frame, called in registration order. A
/// registration ends when its Connection goes; one ended during a phase is not called again, even
/// later in that phase.
class FramePhases {
public:
    /// dt in game seconds: the fixed step in the physics phase (called once per step), the
    /// frame's game time in the others.
    using Callback = std::function<void(float dt)>;

    FramePhases();
    FramePhases(const FramePhases&) = delete;
    FramePhases& operator=(const FramePhases&) = delete;

    [[nodiscard]] Connection Add(FramePhase phase, std::string name, Callback callback);
    void Run(FramePhase phase, float dt);
    /// The names registered with a phase, in call order.
    std::vector<std::string> Names(FramePhase phase) const;

private:
    struct Slot {
        std::string name;
        Callback call;
        bool ended = false;
    };
    struct State {
        std::array<std::vector<std::shared_ptr<Slot>>, kFramePhaseCount> lists;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine

#pragma once

namespace engine {

/// A subsystem the runtime drives at fixed points of the frame (input, physics, animation,
/// rendering). Systems are called in the order they were added.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void SampleInput() {}
    /// One physics step of dt game seconds, with its contact callbacks delivered after it.
    virtual void PhysicsStep(float /*dt*/) {}
    virtual void Animate(float /*dt*/) {}
    virtual void Render() {}
};

}  // namespace engine

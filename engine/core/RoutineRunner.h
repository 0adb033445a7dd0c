#pragma once

#include <functional>
#include <string>

namespace engine {

class Component;
class Routine;

/// The timed routines and named delayed calls of components, as the runtime and the object model
/// see them. Implemented above the core (the routine scheduler) and installed into the runtime,
/// so the objects and the frame never depend on the routine machinery.
class RoutineRunner {
public:
    virtual ~RoutineRunner() = default;

    /// Runs the routine to its first wait at once. Returns 0 when it finished within that step.
    virtual int Start(Component& owner, Routine&& routine) = 0;
    virtual void Stop(int id) = 0;
    virtual void StopAll(const Component& owner) = 0;
    virtual int ActiveCount() const = 0;

    virtual void Invoke(Component& owner, std::string name, double delay, double repeat,
                        std::function<void()> call) = 0;
    /// All of the owner's calls when name is null.
    virtual void CancelInvoke(const Component& owner, const std::string* name) = 0;
    virtual bool IsInvoking(const Component& owner, const std::string* name) const = 0;

    // The points of the frame where waits end.
    virtual void ResumeAfterFixedStep() = 0;
    virtual void ResumeFrameWaits() = 0;
    virtual void RunDelayedCalls() = 0;
    virtual void ResumeEndOfFrame() = 0;
};

}  // namespace engine

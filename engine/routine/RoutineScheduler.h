#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Clock;

/// Runs the routines and named delayed calls of components, each at the point of the frame its
/// wait names. Lists are safe to change while they are walked.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine to its first wait at once. Returns 0 when it finished within that step.
    int Start(Component& owner, Routine routine);
    void Stop(int id);
    void StopAll(const Component& owner);
    int ActiveCount() const;

    void Invoke(Component& owner, std::string name, double delay, double repeat,
                std::function<void()> call);
    void CancelInvoke(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string* name) const;
    void CancelAllOf(const Component& owner);

    // Frame phases.
    void ResumeAfterFixedStep();
    void ResumeFrameWaits();
    void RunDelayedCalls();
    void ResumeEndOfFrame();

private:
    struct Entry;
    struct Invocation;

    void Advance(Entry& entry);
    void ResumeWhere(const std::function<bool(Entry&)>& ready);
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Invocation> invocations_;
    int nextId_ = 0;
    int walking_ = 0;
};

}  // namespace engine

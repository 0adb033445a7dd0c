#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RoutineRunner.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Clock;
class Runtime;

/// Runs the routines and named delayed calls of components, each at the point of the frame its
/// wait names. Lists are safe to change while they are walked.
class RoutineScheduler final : public RoutineRunner {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler() override;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Gives the runtime a scheduler on its clock; the runtime owns it.
    static RoutineScheduler& Install(Runtime& runtime);

    int Start(Component& owner, Routine&& routine) override;
    void Stop(int id) override;
    void StopAll(const Component& owner) override;
    int ActiveCount() const override;

    void Invoke(Component& owner, std::string name, double delay, double repeat,
                std::function<void()> call) override;
    void CancelInvoke(const Component& owner, const std::string* name) override;
    bool IsInvoking(const Component& owner, const std::string* name) const override;
    void CancelAllOf(const Component& owner);

    void ResumeAfterFixedStep() override;
    void ResumeFrameWaits() override;
    void RunDelayedCalls() override;
    void ResumeEndOfFrame() override;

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

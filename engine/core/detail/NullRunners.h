/*
 * Runners that meet the routine and tween interfaces without doing any work. Start and Invoke
 * report the problem through Warn; the other calls stay silent, because with nothing ever started
 * there is nothing to stop, count or resume.
 */
#pragma once

#include "engine/core/RoutineRunner.h"
#include "engine/core/TweenRunner.h"

namespace engine::detail {

/// What a runtime runs routines with before a scheduler is installed: starting one logs an error.
class NullRoutineRunner final : public RoutineRunner {
public:
    int Start(Component& owner, Routine&& routine) override;
    void Stop(int) override {}
    void StopAll(const Component&) override {}
    int ActiveCount() const override { return 0; }
    void Invoke(Component& owner, std::string name, double delay, double repeat,
                std::function<void()> call) override;
    void CancelInvoke(const Component&, const std::string*) override {}
    bool IsInvoking(const Component&, const std::string*) const override { return false; }
    void ResumeAfterFixedStep() override {}
    void ResumeFrameWaits() override {}
    void RunDelayedCalls() override {}
    void ResumeEndOfFrame() override {}

private:
    bool warned_ = false;
    void Warn();
};

// Ignores updates without logging, unlike the routine runner.
class NullTweenRunner final : public TweenRunner {
public:
    void Update(double, double, int64_t) override {}
};

}  // namespace engine::detail

#pragma once

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"

namespace engine::testing {

/// A headless runtime for tests, with its routine scheduler and tween manager: an empty active
/// scene, an in-memory settings store and a manual wall clock, restored when it goes away.
class TestRuntime {
public:
    TestRuntime();
    ~TestRuntime();
    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    Runtime& runtime() { return *runtime_; }
    ManualWallClock& wallClock() { return *wallClock_; }
    Scene& scene() { return runtime_->activeScene(); }

    void frame(double dt = 1.0 / 60.0) { runtime_->frame(dt); }
    /// Frames of dt until at least seconds of real time have passed.
    void advance(double seconds, double dt = 1.0 / 60.0);
    /// Runs frames until the predicate holds; false if it never did within maxFrames.
    template <class F>
    bool RunUntil(F&& predicate, int maxFrames = 10000, double dt = 1.0 / 60.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate()) return true;
            frame(dt);
        }
        return predicate();
    }

    GameObject& Create(std::string name) { return GameObject::Create(std::move(name)); }
    double time() const { return runtime_->clock().time; }

private:
    std::shared_ptr<ManualWallClock> wallClock_;
    std::shared_ptr<WallClock> previousClock_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace engine::testing

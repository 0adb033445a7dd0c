#include "engine/testing/TestRuntime.h"

#include <cmath>

#include "engine/routine/RoutineScheduler.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/Settings.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {

TestRuntime::TestRuntime()
    : wallClock_(std::make_shared<ManualWallClock>()),
      previousClock_(WallClock::Use(wallClock_)),
      runtime_(std::make_unique<Runtime>()) {
    RoutineScheduler::Install(*runtime_);
    TweenManager::Install(*runtime_);
    // The store lives in the runtime's service table and goes with it.
    Settings::Use(std::make_unique<MemorySettingsStore>());
}

TestRuntime::~TestRuntime() {
    runtime_.reset();
    WallClock::Use(previousClock_);
}

void TestRuntime::advance(double seconds, double dt) {
    // Whole frames; the small allowance keeps 1.0 s at 1/60 s from becoming 61 frames.
    auto frames = static_cast<long>(std::ceil(seconds / dt - 1e-6));
    for (long i = 0; i < frames; ++i) frame(dt);
}

}  // namespace engine::testing

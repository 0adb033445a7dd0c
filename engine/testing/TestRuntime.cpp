#include "engine/testing/TestRuntime.h"

#include <cmath>

#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/Settings.h"

namespace engine::testing {

TestRuntime::TestRuntime()
    : wallClock_(std::make_shared<ManualWallClock>()),
      previousClock_(WallClock::Use(wallClock_)),
      previousSettings_(Settings::Use(std::make_unique<MemorySettingsStore>())),
      runtime_(std::make_unique<Runtime>()) {}

TestRuntime::~TestRuntime() {
    runtime_.reset();
    Settings::Use(std::move(previousSettings_));
    WallClock::Use(previousClock_);
}

void TestRuntime::advance(double seconds, double dt) {
    // Whole frames; the small allowance keeps 1.0 s at 1/60 s from becoming 61 frames.
    auto frames = static_cast<long>(std::ceil(seconds / dt - 1e-6));
    for (long i = 0; i < frames; ++i) frame(dt);
}

}  // namespace engine::testing

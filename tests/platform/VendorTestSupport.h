#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestRuntime.h"
#include "platform/vendor/VendorWorker.h"

namespace vendor_test {

/// A headless runtime with the vendors' thread. Step() lets
/// the vendor thread finish what it was handed before and after each frame, so every answer
/// lands in a known frame: time still moves only by frames.
class VendorRuntime {
public:
    VendorRuntime() { platform::VendorWorker::Get(); }
    ~VendorRuntime() { platform::VendorWorker::Get().WaitIdle(); }

    void Step(double dt = 1.0 / 60.0) {
        platform::VendorWorker::Get().WaitIdle();
        rt.frame(dt);
        platform::VendorWorker::Get().WaitIdle();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    /// Frames of 1/60 s until `seconds` of real time have passed.
    void Advance(double seconds) {
        const auto frames = static_cast<int>(seconds * 60 + 0.5);
        Steps(frames);
    }

    engine::testing::TestRuntime rt;
};

}  // namespace vendor_test

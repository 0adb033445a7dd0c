#pragma once

#include <cstdint>

namespace engine {

/// The current runtime's clocks, as game code reads them.
class Time {
public:
    /// Game seconds of this frame; inside a physics step, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Precise forms for code that accumulates.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

/// The runtime's clocks. Game time follows real time times the time scale; a scale of 0 stops game
/// time only.
class Clock {
public:
    static constexpr double kDefaultFixedStep = 0.02;

    double time = 0;               // game seconds since start
    double unscaledTime = 0;       // real seconds since start
    double deltaTime = 0;          // game seconds of this frame
    double unscaledDeltaTime = 0;  // real seconds of this frame
    double fixedTime = 0;          // game time of the last physics step
    double fixedDeltaTime = kDefaultFixedStep;
    double maximumDeltaTime = 1.0 / 3.0;  // longer frames are cut to this much game time
    double timeScale = 1;
    double levelLoadTime = 0;  // game time at which the active scene was loaded
    double accumulator = 0;    // game time not yet stepped by physics
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

}  // namespace engine

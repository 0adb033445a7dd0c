/*
 * Reads the current runtime's clock afresh on each call and narrows most values to float; the
 * setters write to that same clock. Nothing is cached here, so the results follow whichever
 * runtime is current.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
const Clock& C() {
    return Runtime::Get().clock();
}
}  // namespace

float Time::deltaTime() {
    const Clock& c = C();
    return static_cast<float>(c.inFixedStep ? c.fixedDeltaTime : c.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(C().unscaledDeltaTime);
}
float Time::time() {
    return static_cast<float>(C().time);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().unscaledTime);
}
// Subtracts before narrowing: near 100000 s a float moves in steps of about 0.008 s, too coarse
// for the small difference.
float Time::timeSinceLevelLoad() {
    return static_cast<float>(C().time - C().levelLoadTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(C().fixedDeltaTime);
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero and negative steps are ignored, and the previous step stays.
    if (seconds > 0) Runtime::Get().clock().fixedDeltaTime = seconds;
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
float Time::timeScale() {
    return static_cast<float>(C().timeScale);
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so the stored scale does not run time backwards.
    Runtime::Get().clock().timeScale = scale < 0 ? 0 : scale;
}
int64_t Time::frameCount() {
    return C().frameCount;
}
int Time::targetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Runtime::Get().clock().targetFrameRate = fps;
}
double Time::timeAsDouble() {
    return C().time;
}
double Time::unscaledTimeAsDouble() {
    return C().unscaledTime;
}

}  // namespace engine

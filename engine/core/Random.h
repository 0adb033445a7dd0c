#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

/// A seedable stream of random numbers; the same seed gives the same sequence on every machine.
class Rng {
public:
    /// Seeded from the operating system's entropy.
    Rng();
    explicit Rng(uint32_t seed);

    void InitState(uint32_t seed);
    /// The seed of the last InitState (or of the constructor).
    uint32_t seed() const { return seed_; }
    /// A fresh seed from the operating system's entropy.
    static uint32_t EntropySeed();

    /// Uniform over all 32-bit values.
    uint32_t NextUInt();
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// Uniform between min and max, both included; the bounds may come in either order.
    float Range(float min, float max);
    /// Uniform in [min, max); min when max <= min.
    int Range(int min, int max);
    /// Uniform over the disc of radius 1.
    Vector2 InsideUnitCircle();

private:
    std::array<uint32_t, 4> state_{};
    uint32_t seed_ = 0;
};

/// The stream game code draws from, one per runtime (seeded from entropy when the runtime first
/// draws). Main thread only.
class Random {
public:
    static void InitState(uint32_t seed) { Stream().InitState(seed); }
    /// The seed the stream started from, so a session can be recorded and replayed.
    static uint32_t seed() { return Stream().seed(); }
    static float Value() { return Stream().Value(); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    static int Range(int min, int max) { return Stream().Range(min, max); }
    static Vector2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }

    static Rng& Stream();
};

}  // namespace engine

#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/core/Service.h"

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t RotateLeft(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

uint32_t Rng::EntropySeed() {
    try {
        return std::random_device{}();
    } catch (...) {
        return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

Rng::Rng() : Rng(EntropySeed()) {}

Rng::Rng(uint32_t seed) {
    InitState(seed);
}

void Rng::InitState(uint32_t seed) {
    seed_ = seed;
    // Spreads a small seed over the whole state; xoshiro must not start from all zeros.
    uint64_t mix = seed;
    uint64_t a = SplitMix64(mix);
    uint64_t b = SplitMix64(mix);
    state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
              static_cast<uint32_t>(b >> 32)};
    if (state_ == std::array<uint32_t, 4>{}) state_[0] = 1;
}

uint32_t Rng::NextUInt() {
    // xoshiro128**
    const uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float Rng::Value() {
    // 24 bits fit a float exactly, so both 0 and 1 come out exactly.
    constexpr float kSteps = 16777215.0f;
    return static_cast<float>(NextUInt() >> 8) / kSteps;
}

float Rng::Range(float min, float max) {
    float t = Value();
    // The weighted form cannot overflow for bounds far apart and hits both ends exactly.
    float value = min * (1.0f - t) + max * t;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Rng::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Multiply-and-reject keeps every value of the span equally likely.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

Vector2 Rng::InsideUnitCircle() {
    while (true) {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Rng& Random::Stream() {
    return Service<Rng>();
}

}  // namespace engine

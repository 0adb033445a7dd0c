#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/TestRuntime.h"

namespace engine::audiotest {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60;  // 800 samples at 48 kHz

inline std::shared_ptr<AudioClip> Sine(double hz, double seconds, float amplitude = 1,
                                       int rate = kRate) {
    auto frames = static_cast<size_t>(std::lround(seconds * rate));
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        samples[i] =
            amplitude *
            static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return AudioClip::Create("sine " + std::to_string(hz), 1, rate, std::move(samples));
}

/// The left channel of interleaved stereo frames.
inline std::vector<float> Left(std::span<const float> stereo) {
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
    return left;
}

inline std::span<const float> Window(const std::vector<float>& s, size_t from, size_t to) {
    to = std::min(to, s.size());
    from = std::min(from, to);
    return std::span<const float>(s).subspan(from, to - from);
}

inline float Peak(std::span<const float> s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

/// The largest change from one sample to the next: a click shows as a jump no sine of the
/// clip's frequency can make.
inline float MaxJump(std::span<const float> s) {
    float jump = 0;
    for (size_t i = 1; i < s.size(); ++i) jump = std::max(jump, std::fabs(s[i] - s[i - 1]));
    return jump;
}

inline int ZeroCrossings(std::span<const float> s) {
    int count = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0)) ++count;
    }
    return count;
}

/// The steepest step a sine of `hz` and `peak` makes between two samples.
inline float SineSlope(double hz, float peak) {
    return static_cast<float>(2 * std::numbers::pi * hz / kRate) * peak;
}

/// A test runtime with an audio system on one output, and silent sources made on it.
template <AudioOutput Output>
class AudioTest : public ::testing::Test {
protected:
    AudioTest() : audio(AudioSystem::Install(Output)) {}

    AudioSource& Source(std::shared_ptr<AudioClip> clip = nullptr) {
        auto& source = *rt.Create("source").AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = std::move(clip);
        return source;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) rt.frame(kFrame);
    }

    engine::testing::TestRuntime rt;
    AudioSystem& audio;
};

}  // namespace engine::audiotest

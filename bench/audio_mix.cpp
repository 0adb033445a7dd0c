// One second of 32 looping sources mixed on the loopback output, frame by frame as the game runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/TestRuntime.h"

namespace {

constexpr int kSources = 32;
constexpr int kRate = 48000;

// One second of a quiet sine. With a whole number of hertz the clip holds whole cycles, so it
// loops without a jump.
std::shared_ptr<engine::AudioClip> Tone(double hz) {
    std::vector<float> samples(kRate);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.05f * static_cast<float>(std::sin(2 * std::numbers::pi * hz *
                                                         static_cast<double>(i) / kRate));
    }
    return engine::AudioClip::Create("tone", 1, kRate, std::move(samples));
}

void BM_MixOneSecondOfThirtyTwoSources(benchmark::State& state) {
    engine::testing::TestRuntime rt;
    engine::AudioSystem& audio = engine::AudioSystem::Install(engine::AudioOutput::Loopback);
    for (int i = 0; i < kSources; ++i) {
        auto& source = *rt.Create("source").AddComponent<engine::AudioSource>();
        source.clip = Tone(220 + 20 * i);
        source.loop = true;
        // Runs from 0.75 to 0.75 + 0.02 * 31 = 1.37 and never lands on 1, so no source plays at
        // its own rate.
        source.pitch = 0.75f + 0.02f * static_cast<float>(i);  // resampled, as pitched effects are
    }
    // One frame before the timed loop keeps first-frame work out of the result.
    rt.frame(1.0 / 60);
    for (auto _ : state) {
        // Sixty frames of 1/60 s make the one second that an iteration stands for.
        for (int frame = 0; frame < 60; ++frame) rt.frame(1.0 / 60);
        audio.ClearRendered();
    }
    state.counters["voices"] = audio.voiceCount();
}
// Process CPU time also counts work done on threads other than the benchmark's own.
BENCHMARK(BM_MixOneSecondOfThirtyTwoSources)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();

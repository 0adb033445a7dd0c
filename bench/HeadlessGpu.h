#pragma once

// The benches that draw: one headless context and device per program, and their main.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"

namespace bench {

struct HeadlessGpu {
    HeadlessGpu(int width, int height)
        : headless(width, height, true), device([this] { return headless.Screen(); }) {}
    engine::EglHeadless headless;
    engine::GlesDevice device;
};

/// The program's context, made at the first caller's size, on one rasteriser thread as the
/// targets are stated (an explicit LP_NUM_THREADS wins). The rasteriser reads its thread count
/// when the context is made, so it is set here, before.
inline HeadlessGpu& SharedGpu(int width, int height) {
    static HeadlessGpu gpu = [&] {
        setenv("LP_NUM_THREADS", "1", 0);
        return HeadlessGpu(width, height);
    }();
    return gpu;
}

/// Runs the registered benchmarks; 1 when there is no context to draw with.
inline int RunDrawingBenchmarks(int argc, char** argv, HeadlessGpu& gpu) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!gpu.headless.IsAvailable()) {
        std::fprintf(stderr, "no headless OpenGL ES context: %s\n",
                     gpu.headless.FailureReason().c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

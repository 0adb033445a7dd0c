// One frame of the routine scheduler with many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

// Times a runtime frame with the routine scheduler installed, under three loads: routines that
// stay asleep, routines that yield without a delay, and none. The routines are started on an empty
// component and count their resumptions through a pointer.
struct Host : engine::Component {};

engine::Routine Waiting(long* resumed) {
    for (;;) {
        // At 1/60 s a frame this wait lasts about 6e10 frames, so the increment below is not
        // reached during a run.
        co_yield engine::WaitForSeconds{1e9f};
        ++*resumed;
    }
}

engine::Routine EveryFrame(long* resumed) {
    for (;;) {
        co_yield nullptr;
        ++*resumed;
    }
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::Runtime runtime;
    engine::RoutineScheduler::Install(runtime);
    auto& host = *engine::GameObject::Create("host").AddComponent<Host>();
    long resumed = 0;
    for (int i = 0; i < state.range(0); ++i) host.StartCoroutine(Waiting(&resumed));
    // One untimed frame first keeps one-off start-up work out of the measurement.
    runtime.frame(1.0 / 60.0);
    for (auto _ : state) runtime.frame(1.0 / 60.0);
    // Inverted rate: time divided by iterations and routines, in seconds. A 50 us frame with 10000
    // routines gives 5e-9, printed as 5n.
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000);

void BM_FrameWithRoutinesResumedEveryFrame(benchmark::State& state) {
    engine::Runtime runtime;
    engine::RoutineScheduler::Install(runtime);
    auto& host = *engine::GameObject::Create("host").AddComponent<Host>();
    long resumed = 0;
    for (int i = 0; i < state.range(0); ++i) host.StartCoroutine(EveryFrame(&resumed));
    runtime.frame(1.0 / 60.0);
    for (auto _ : state) runtime.frame(1.0 / 60.0);
    benchmark::DoNotOptimize(resumed);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithRoutinesResumedEveryFrame)->Arg(10000);

// The per-routine figures above include this fixed frame cost.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime runtime;
    engine::RoutineScheduler::Install(runtime);
    for (auto _ : state) runtime.frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();

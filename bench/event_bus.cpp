// Dispatch of one payload through the global event bus against a plain loop over callbacks.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "core/EventManager.h"

namespace {

struct Tick : core::IEventParameterBase {
    int value = 1;
};

struct Sink {
    long total = 0;
    void OnTick(const Tick& t) { total += t.value; }
};

void BM_EventBusDispatch(benchmark::State& state) {
    auto& bus = core::EventManager::Instance();
    // The bus is global and the function may be run several times to settle the iteration count,
    // so each run starts with no listeners.
    bus.RemoveAllListeners();
    // Sized once up front: the listeners keep pointers to the elements, which must not move.
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    for (auto& s : sinks) bus.AddListener<Tick>({&s, &Sink::OnTick});
    Tick tick;
    for (auto _ : state) bus.TriggerEvent(tick);
    benchmark::DoNotOptimize(sinks.front().total);
    // An item is one dispatch, whatever the number of listeners; with 100 it covers 100 calls.
    state.SetItemsProcessed(state.iterations());
    // The sinks die with this function, so their listeners must go first.
    bus.RemoveAllListeners();
}
BENCHMARK(BM_EventBusDispatch)->Arg(1)->Arg(10)->Arg(100);

void BM_PlainCallbackLoop(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    std::vector<std::function<void(const Tick&)>> callbacks;
    // Calls the same OnTick through std::function, leaving the bus's own work as the difference.
    for (auto& s : sinks) callbacks.emplace_back([&s](const Tick& t) { s.OnTick(t); });
    Tick tick;
    for (auto _ : state) {
        for (auto& cb : callbacks) cb(tick);
    }
    benchmark::DoNotOptimize(sinks.front().total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainCallbackLoop)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();

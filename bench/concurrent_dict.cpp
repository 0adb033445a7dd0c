// ZConcurrentDict::Compute against one std::mutex around a std::unordered_map, both doing the
// same +1 on 1 key or spread over 1,000 keys, from 1, 2 and 4 threads.
#include <benchmark/benchmark.h>

#include <mutex>
#include <optional>
#include <unordered_map>

#include "publisher_sdk/core/concurrency/ZConcurrentDict.h"

namespace {

// One dictionary for all threads and runs; its keys stay, so later runs mostly update existing
// entries.
publisher_sdk::ZConcurrentDict<int, long>& Dict() {
    static publisher_sdk::ZConcurrentDict<int, long> dict;
    return dict;
}

struct LockedMap {
    std::mutex mutex;
    std::unordered_map<int, long> map;
};
LockedMap& Locked() {
    static LockedMap locked;
    return locked;
}

void BM_ZConcurrentDictCompute(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    // Starts the threads apart: with 1,000 keys, threads 0 to 3 first touch keys 1, 920, 839 and
    // 758. With one key they all meet on key 0.
    int key = state.thread_index() * 7919;
    for (auto _ : state) {
        key = (key + 1) % keys;
        // An absent key arrives as an empty optional, so its first value is 1.
        Dict().Compute(key, [](const std::optional<long>& v) { return v.value_or(0) + 1; });
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_MutexUnorderedMap(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    int key = state.thread_index() * 7919;
    for (auto _ : state) {
        key = (key + 1) % keys;
        // The lock covers both the lookup and the increment, including the insertion of a new key.
        std::lock_guard lock(Locked().mutex);
        ++Locked().map[key];
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Measured in wall time, because a thread waiting for a lock uses little CPU time and the
// contention would hardly show.
BENCHMARK(BM_ZConcurrentDictCompute)
    ->Arg(1)
    ->Arg(1000)
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->UseRealTime();
BENCHMARK(BM_MutexUnorderedMap)
    ->Arg(1)
    ->Arg(1000)
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->UseRealTime();

BENCHMARK_MAIN();

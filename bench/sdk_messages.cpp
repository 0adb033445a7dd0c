// The main-thread cost of an analytics call, and one flush of a full batch over loopback.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/Endpoints.h"
#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/analytics/facade/DWHLog.h"
#include "publisher_sdk/analytics/messages/ZLevelLog.h"
#include "publisher_sdk/analytics/sending/BatchWrapper.h"
#include "publisher_sdk/analytics/sending/DataWrapper.h"
#include "publisher_sdk/analytics/sending/LogSendService.h"
#include "publisher_sdk/core/actions/HttpCall.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZFile.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace {

using namespace publisher_sdk;

/// A runtime on a scratch data folder with a warehouse on loopback that accepts every batch.
struct Setup {
    Setup() : data("bench-sdk-messages") {
        ::setenv("MIXSIP_DATA_DIR", data.Path().c_str(), 1);
        ZFile::CachePersistentDataPath();
        ZPlayerInfoRepo::Init();
        server.Routes().Post(
            "/batch/event-log-v2", [](const httplib::Request&, httplib::Response& res) {
                res.set_content(R"({"successCount":100,"failCount":0,"errors":[]})",
                                "application/json");
            });
        server.Start();
        engine::Endpoints::SetOverride("dwh", server.Url(""));
    }
    void Fill(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            DWHLog::Log().LevelLog(1, 30, 1, "normal", LevelStatus::Fail);
        }
    }
    void Empty() {
        while (LogSendService::Instance().Count() > 0) LogSendService::Instance().FlushQueue();
    }
    /// As the game's flush does it: on a worker, while the main thread keeps running. A main
    /// thread put to sleep for the post wakes on another core with cold caches, which a game's
    /// main thread, busy with its frames, does not.
    void EmptyOnWorker() {
        auto& service = LogSendService::Instance();
        std::atomic<bool> done{false};
        SdkWorkers::Submit([&] {
            while (service.Count() > 0) service.FlushQueue();
            done = true;
        });
        while (!done) {
        }
    }

    engine::testing::ScratchFolder data;
    engine::testing::TestRuntime rt;
    engine::testing::LocalHttpServer server;
};

// (a) One level message from the facade, as the main thread pays for it: the message, its
// envelope and its place in the queue, in a stream of messages at a steady depth, as a game
// sends them. Depth d keeps d to d+Window-1 envelopes waiting: after each window the queue is
// flushed on a worker, as the game's flush is, and refilled, untimed. The full queue (101) keeps
// its size by itself, dropping the oldest. The pool and its file are written on a worker
// meanwhile, as in the game.
void BM_LevelLog(benchmark::State& state) {
    constexpr std::size_t Window = 10;
    Setup s;
    const auto depth = static_cast<std::size_t>(state.range(0));
    const bool full = depth > LogSendService::SizeLimit;
    s.Empty();
    s.Fill(depth);
    std::size_t sent = 0;
    for (auto _ : state) {
        DWHLog::Log().LevelLog(1, 30, 1, "normal", LevelStatus::Fail);
        if (full || ++sent % Window != 0) continue;
        state.PauseTiming();
        s.EmptyOnWorker();
        s.Fill(depth);
        state.ResumeTiming();
    }
    state.SetLabel(full ? "full"
                        : std::to_string(depth) + "-" + std::to_string(depth + Window - 1) +
                              " waiting");
}
BENCHMARK(BM_LevelLog)->Arg(0)->Arg(10)->Arg(101)->Unit(benchmark::kMicrosecond);

// How long a kill can still lose a message: from the call until its write has completed.
void BM_LevelLogUntilWritten(benchmark::State& state) {
    Setup s;
    s.Empty();
    s.Fill(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        DWHLog::Log().LevelLog(1, 30, 1, "normal", LevelStatus::Fail);
        benchmark::DoNotOptimize(LogSendService::Instance().AwaitWritten());
    }
}
BENCHMARK(BM_LevelLogUntilWritten)->Arg(1)->Arg(101)->Unit(benchmark::kMicrosecond);

// Baseline of (a): the message and its envelope alone, without the queue and the file.
void BM_LevelMessageAndEnvelope(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        ZLevelLog log(1, "normal", 1, 30, LevelStatus::Fail);
        DataWrapper envelope(log);
        benchmark::DoNotOptimize(envelope.data.size());
    }
}
BENCHMARK(BM_LevelMessageAndEnvelope)->Unit(benchmark::kMicrosecond);

// Baseline of (a): writing the pool to its file, with `depth` envelopes in the queue.
void BM_DataPoolSave(benchmark::State& state) {
    Setup s;
    s.Empty();
    s.Fill(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ZDataPool::Instance().SaveData());
}
BENCHMARK(BM_DataPoolSave)->Arg(1)->Arg(10)->Arg(101)->Unit(benchmark::kMicrosecond);

// (b) One flush of 100 waiting envelopes to the loopback warehouse, removal written.
void BM_Flush100(benchmark::State& state) {
    Setup s;
    s.Empty();
    for (auto _ : state) {
        state.PauseTiming();
        s.Fill(100);
        state.ResumeTiming();
        LogSendService::Instance().FlushQueue();
    }
    if (LogSendService::Instance().Count() != 0) state.SkipWithError("flush left envelopes");
}
BENCHMARK(BM_Flush100)->Unit(benchmark::kMillisecond)->Iterations(50);

// Baseline of (b): the same batch body posted by hand over the same connection path.
void BM_Post100(benchmark::State& state) {
    Setup s;
    s.Empty();
    s.Fill(100);
    const auto waiting = LogSendService::Instance().Waiting();
    std::vector<const DataWrapper*> envelopes;
    for (const auto& envelope : waiting) envelopes.push_back(&envelope);
    HttpCall call;
    call.method = "POST";
    call.url = BatchWrapper::URL();
    call.jsonBody = BatchWrapper(envelopes).ToJsonText();
    call.timeoutSeconds = 60;
    state.counters["body_kB"] = static_cast<double>(call.jsonBody.size()) / 1024.0;
    for (auto _ : state) benchmark::DoNotOptimize(call.Send().Ok);
}
BENCHMARK(BM_Post100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/ThreadPool.h"

namespace engine {

/// A request run on a worker and polled from the main thread, once a frame:
///     if (request.IsDone()) Use(request.Response());
/// The work keeps its own state, so the PolledRequest may be dropped while it runs; copies
/// share one request.
class PolledRequest {
public:
    using Work = std::function<HttpResponse()>;
    /// Receives a reporter for progress 0..1, usable until the work returns.
    using ReportingWork = std::function<HttpResponse(const std::function<void(double)>& report)>;

    /// Never started: not done, progress 0.
    PolledRequest() = default;
    /// A throwing work function, or a pool that no longer takes work, ends the request with
    /// a failed response rather than leaving it pending forever.
    explicit PolledRequest(Work work, ThreadPool& pool = ThreadPool::Shared());
    explicit PolledRequest(ReportingWork work, ThreadPool& pool = ThreadPool::Shared());

    static PolledRequest Get(const std::string& url, const HttpOptions& options = {},
                             ThreadPool& pool = ThreadPool::Shared());
    static PolledRequest PostJson(const std::string& url, const std::string& json,
                                  const HttpOptions& options = {},
                                  ThreadPool& pool = ThreadPool::Shared());
    static PolledRequest Download(const std::string& url, const std::filesystem::path& destination,
                                  const HttpOptions& options = {},
                                  ThreadPool& pool = ThreadPool::Shared());

    bool IsStarted() const { return state_ != nullptr; }
    bool IsDone() const;
    /// 0..1; 1 once done. Requests without progress reports jump from 0 to 1.
    double Progress() const;
    /// The finished response; before that, a failed response saying the request is pending.
    const HttpResponse& Response() const;

private:
    struct State {
        std::atomic<bool> done{false};
        std::atomic<double> progress{0};
        std::once_flag finished;
        HttpResponse response;
    };

    static void Finish(State& state, HttpResponse response);
    void Start(ReportingWork work, ThreadPool& pool);

    std::shared_ptr<State> state_;
};

}  // namespace engine

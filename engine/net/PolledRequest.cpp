/*
 * Runs blocking work, such as an HTTP call, on a pool thread while another thread polls for the
 * outcome. The static factories wrap an HttpClient call and go through the constructors to Start,
 * which queues a job that shares ownership of the state with the request. The job stores progress
 * as it runs and passes its response to Finish, which publishes it for IsDone and Response. Empty
 * work and a refusing pool also end in Finish, so a poller is not left waiting.
 */
#include "engine/net/PolledRequest.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

HttpResponse FailedResponse(std::string error) {
    HttpResponse response;
    response.Error = std::move(error);
    return response;
}

}  // namespace

PolledRequest::PolledRequest(Work work, ThreadPool& pool) {
    if (!work) {
        Log::Warning("PolledRequest: started without work");
        state_ = std::make_shared<State>();
        Finish(*state_, FailedResponse("request has no work"));
        return;
    }
    // Adapts plain work to the reporting form by ignoring the reporter, so progress stays at 0
    // until Finish sets it to 1.
    Start([work = std::move(work)](const std::function<void(double)>&) { return work(); }, pool);
}

PolledRequest::PolledRequest(ReportingWork work, ThreadPool& pool) {
    if (!work) {
        Log::Warning("PolledRequest: started without work");
        state_ = std::make_shared<State>();
        Finish(*state_, FailedResponse("request has no work"));
        return;
    }
    Start(std::move(work), pool);
}

PolledRequest PolledRequest::Get(const std::string& url, const HttpOptions& options,
                                 ThreadPool& pool) {
    // The job may run after this call has returned, so it captures the arguments by value.
    return PolledRequest(Work([url, options] { return HttpClient::Shared().Get(url, options); }),
                         pool);
}

PolledRequest PolledRequest::PostJson(const std::string& url, const std::string& json,
                                      const HttpOptions& options, ThreadPool& pool) {
    return PolledRequest(
        Work([url, json, options] { return HttpClient::Shared().PostJson(url, json, options); }),
        pool);
}

PolledRequest PolledRequest::Download(const std::string& url,
                                      const std::filesystem::path& destination,
                                      const HttpOptions& options, ThreadPool& pool) {
    return PolledRequest(
        ReportingWork([url, destination, options](const std::function<void(double)>& report) {
            return HttpClient::Shared().Download(url, destination, report, options);
        }),
        pool);
}

void PolledRequest::Start(ReportingWork work, ThreadPool& pool) {
    state_ = std::make_shared<State>();
    // The job holds its own shared_ptr to the state, so dropping the PolledRequest cannot free
    // what the job still writes to.
    std::future<void> queued = pool.Submit([state = state_, work = std::move(work)] {
        const auto report = [&state](double progress) {
            if (state->done.load(std::memory_order_acquire)) return;
            state->progress.store(std::clamp(progress, 0.0, 1.0), std::memory_order_relaxed);
        };
        try {
            Finish(*state, work(report));
        } catch (const std::exception& e) {
            Finish(*state, FailedResponse(std::string("request failed: ") + e.what()));
        } catch (...) {
            Finish(*state, FailedResponse("request failed with a non-standard exception"));
        }
    });
    // The job itself never throws, so an error here means the pool refused it.
    if (queued.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // A ready future can also mean the job has already run; get() then returns normally and
        // the response stands.
        try {
            queued.get();
        } catch (const std::exception& e) {
            Finish(*state_, FailedResponse(std::string("request not started: ") + e.what()));
        }
    }
}

void PolledRequest::Finish(State& state, HttpResponse response) {
    // Only the first outcome counts. The response is written before the release store to done, so
    // a thread that reads done as true with acquire also sees the complete response.
    std::call_once(state.finished, [&] {
        state.response = std::move(response);
        state.progress.store(1.0, std::memory_order_relaxed);
        state.done.store(true, std::memory_order_release);
    });
}

bool PolledRequest::IsDone() const {
    return state_ && state_->done.load(std::memory_order_acquire);
}

double PolledRequest::Progress() const {
    return state_ ? state_->progress.load(std::memory_order_relaxed) : 0.0;
}

const HttpResponse& PolledRequest::Response() const {
    static const HttpResponse pending = FailedResponse("request still running");
    static const HttpResponse notStarted = FailedResponse("request was never started");
    if (!state_) return notStarted;
    // The finished response is returned by reference into the shared state, so it must not be used
    // after the last owner of that state is gone.
    return IsDone() ? state_->response : pending;
}

}  // namespace engine

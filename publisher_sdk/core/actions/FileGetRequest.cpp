/*
 * Runs a download on an SDK worker and reports through a state object shared with the request. The
 * worker writes progress and outcome there, and callers poll them.
 */
#include "publisher_sdk/core/actions/FileGetRequest.h"

#include <cmath>
#include <utility>

#include "engine/net/HttpClient.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/host/ZSdkException.h"

namespace publisher_sdk {

FileGetRequest::FileGetRequest(std::string url, std::filesystem::path destination)
    : url_(std::move(url)), destination_(std::move(destination)) {}

void FileGetRequest::Invoke() {
    // The job captures this handle and copies of the url and destination, not the request, so the
    // request may be destroyed during the transfer.
    auto state = state_;
    engine::HttpOptions options;
    // The options take seconds, so a count of 1500 becomes 1.5.
    options.TimeoutSeconds = static_cast<double>(Timeout.count()) / 1000.0;
    options.StallSeconds = static_cast<double>(StallTimeout.count()) / 1000.0;
    // Lets a running transfer end early once the workers are asked to stop.
    options.ShouldAbort = [] { return SdkWorkers::StopRequested(); };
    const bool started =
        SdkWorkers::Submit([state, url = url_, destination = destination_, options] {
            auto response = engine::HttpClient::Shared().Download(
                url, destination,
                [&state](double progress01) {
                    // Rounded down, so 0.996 shows as 99 and not as 100.
                    state->progress = static_cast<int>(std::floor(progress01 * 100.0));
                },
                options);
            if (!response.Ok) {
                state->outcome.Fail(std::make_exception_ptr(ZSdkException(response.Error)));
                return;
            }
            // Set before Succeed, so whoever sees Done also reads 100.
            state->progress = 100;
            state->outcome.Succeed(true);
        });
    if (!started) {
        // A refused job never runs, so the failure is recorded here; otherwise a caller would poll
        // without end.
        state->outcome.Fail(std::make_exception_ptr(ZSdkException("Zorvan: shutting down")));
    }
}

}  // namespace publisher_sdk

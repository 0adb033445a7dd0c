/*
 * Downloads a file on the shared thread pool and reports through a state object the job shares
 * with the request: progress in whole percent, then success or a ZSdkException.
 */
#include "publisher_sdk/core/FileGetRequest.h"

#include <cmath>
#include <utility>

#include "engine/net/HttpClient.h"
#include "engine/net/ThreadPool.h"
#include "publisher_sdk/core/ZSdkException.h"

namespace publisher_sdk {

FileGetRequest::FileGetRequest(std::string url, std::filesystem::path destination)
    : url_(std::move(url)), destination_(std::move(destination)) {}

void FileGetRequest::Invoke() {
    // The job captures this copy, the URL and the path instead of the request itself, so it never
    // reads the request's members.
    auto state = state_;
    try {
        engine::ThreadPool::Shared().Submit([state, url = url_, destination = destination_] {
            auto response = engine::HttpClient::Shared().Download(
                url, destination, [&state](double progress01) {
                    state->progress = static_cast<int>(std::floor(progress01 * 100.0));
                });
            if (!response.Ok) {
                state->outcome.Fail(std::make_exception_ptr(ZSdkException(response.Error)));
                return;
            }
            // Written before the outcome, so whoever sees success also finds 100.
            state->progress = 100;
            state->outcome.Succeed(true);
        });
    } catch (const std::exception& e) {
        state->outcome.Fail(std::make_exception_ptr(ZSdkException(e.what())));
    }
}

}  // namespace publisher_sdk

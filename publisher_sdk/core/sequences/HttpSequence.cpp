/*
 * Wraps one web call as a routine: it starts a polled request, yields until that is done, then
 * either throws the error text or stores the body as the result.
 */
#include "publisher_sdk/core/sequences/HttpSequence.h"

#include <utility>

#include "engine/net/HttpClient.h"
#include "engine/net/PolledRequest.h"
#include "publisher_sdk/core/actions/HttpCall.h"
#include "publisher_sdk/core/sequences/SequenceExceptions.h"

namespace publisher_sdk {

HttpSequence::HttpSequence(std::string requestType, std::string url, std::string jsonBody,
                           std::map<std::string, std::string> headers)
    : requestType_(std::move(requestType)),
      url_(std::move(url)),
      jsonBody_(std::move(jsonBody)),
      headers_(std::move(headers)) {}

engine::Routine HttpSequence::Enumerator() {
    // The lambda owns its HttpCall and does not capture this, so sending reads no members of the
    // sequence.
    engine::PolledRequest request(
        [call = HttpCall{requestType_, url_, jsonBody_, headers_, 100.0}] { return call.Send(); });
    while (!request.IsDone()) co_yield nullptr;
    const engine::HttpResponse& response = request.Response();
    // Throwing here skips SetResult, so a failed call stores no body.
    if (!response.Ok) throw SequenceException(response.Error);
    SetResult(response.Body);
}

}  // namespace publisher_sdk

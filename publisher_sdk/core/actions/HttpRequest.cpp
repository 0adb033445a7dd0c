/*
 * Builds an HttpCall from the request's public fields, sends it and stores the result in outcome_,
 * which Done, Exception and Result read. A reply with a non-success status is only recorded, while
 * a status of 0 is recorded and then thrown.
 */
#include "publisher_sdk/core/actions/HttpRequest.h"

#include <utility>

#include "engine/net/HttpStatus.h"
#include "publisher_sdk/core/actions/HttpCall.h"
#include "publisher_sdk/core/host/ZSdkException.h"

namespace publisher_sdk {

HttpRequest::HttpRequest(std::string requestType, std::string url)
    : RequestType(std::move(requestType)), URL(std::move(url)) {}

void HttpRequest::Invoke() {
    HttpCall call;
    call.method = RequestType;
    call.url = URL;
    call.jsonBody = JsonBody.value_or("");
    call.headers = Headers.value_or(std::map<std::string, std::string>{});
    // HttpCall counts in seconds: 1500 ms becomes 1.5.
    call.timeoutSeconds = static_cast<double>(Timeout.count()) / 1000.0;
    const engine::HttpResponse response = call.Send();
    if (response.Ok) {
        outcome_.Succeed(response.Body);
        return;
    }
    if (response.Status == 0) {
        auto error = std::make_exception_ptr(ZSdkException(response.Error));
        outcome_.Fail(error);
        std::rethrow_exception(error);
    }
    // The first non-empty name wins, so a status of 799 without any known name gives "HTTP 799".
    std::string name = response.StatusText;
    if (name.empty()) name = std::string(engine::HttpStatusName(response.Status));
    if (name.empty()) name = "HTTP " + std::to_string(response.Status);
    outcome_.Fail(std::make_exception_ptr(ZSdkException(name + response.Body)));
}

// A transport failure leaves here as the exception thrown by Invoke.
std::optional<std::string> HttpRequest::InvokeAndGet() {
    Invoke();
    return Result();
}

}  // namespace publisher_sdk

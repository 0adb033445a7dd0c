/*
 * Turns an HttpCall into one blocking request on the shared client. Send builds the options, then
 * picks the client call by verb. An unsupported verb comes back as a response with Error set, not
 * as an exception.
 */
#include "publisher_sdk/core/actions/HttpCall.h"

#include <algorithm>
#include <cctype>

#include "publisher_sdk/core/concurrency/SdkWorkers.h"

namespace publisher_sdk {

namespace {

// Empty text counts as blank too, since all_of holds for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// Lets "post" match "POST". The inner cast matters: toupper is undefined for negative char values.
std::string Upper(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

engine::HttpResponse HttpCall::Send() const {
    engine::HttpOptions options;
    options.TimeoutSeconds = timeoutSeconds;
    // A worker must not keep its runtime waiting for a reply it will not use.
    options.ShouldAbort = [] { return SdkWorkers::StopRequested(); };
    for (const auto& [name, value] : headers) options.Headers.emplace_back(name, value);
    const std::string verb = Upper(method);
    auto& client = engine::HttpClient::Shared();
    if (verb == "POST") {
        // A body of spaces only is posted as an empty string, without this header.
        if (!IsBlank(jsonBody)) options.Headers.emplace_back("Content-Type", "application/json");
        return client.PostJson(url, IsBlank(jsonBody) ? std::string() : jsonBody, options);
    }
    if (verb == "GET") return client.Get(url, options);
    engine::HttpResponse unsupported;
    unsupported.Error = "unsupported HTTP method " + method;
    return unsupported;
}

}  // namespace publisher_sdk

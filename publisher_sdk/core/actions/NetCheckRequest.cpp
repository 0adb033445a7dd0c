/*
 * Probes one endpoint to tell whether the network answers. The constructor fixes the culture, the
 * culture selects the endpoint setting, and Invoke sends a GET to that host and records the result
 * in outcome_.
 */
#include "publisher_sdk/core/actions/NetCheckRequest.h"

#include <cstdlib>
#include <utility>

#include "engine/net/Endpoints.h"
#include "engine/net/HttpClient.h"
#include "publisher_sdk/core/host/ZSdkException.h"

namespace publisher_sdk {

NetCheckRequest::NetCheckRequest(std::string cultureName)
    : culture_(cultureName.empty() ? ProcessCultureName() : std::move(cultureName)) {}

// Matches by prefix, so "fa-IR" gives "netcheck_fa" and "de-DE" falls through to "netcheck".
std::string_view NetCheckRequest::ProbeEndpointFor(std::string_view cultureName) {
    if (cultureName.starts_with("fa")) return "netcheck_fa";
    if (cultureName.starts_with("zh")) return "netcheck_zh";
    return "netcheck";
}

std::string NetCheckRequest::ProcessCultureName() {
    const char* lang = std::getenv("LANG");
    std::string text = lang != nullptr ? lang : "";
    // Without a dot, find returns npos and the whole text stays. The cut comes before the test
    // below so that "C.UTF-8" also reads as "C" and gives "en-US".
    text = text.substr(0, text.find('.'));
    if (text.empty() || text == "C" || text == "POSIX") return "en-US";
    for (auto& c : text) {
        if (c == '_') c = '-';
    }
    return text;
}

void NetCheckRequest::Invoke() {
    const std::string host = engine::Endpoints::Host(ProbeEndpointFor(culture_));
    engine::HttpOptions options;
    // 2500 gives 2.5 seconds; zero or a negative value falls back to 10. Dividing by 1000.0 keeps
    // the fraction.
    options.TimeoutSeconds = TimeoutMs > 0 ? TimeoutMs / 1000.0 : 10.0;
    options.Headers.emplace_back("Connection", "close");
    engine::HttpResponse response;
    try {
        response = engine::HttpClient::Shared().Get(host, options);
    } catch (const std::exception& e) {
        response.Error = e.what();
    }
    if (!response.Ok) {
        outcome_.Fail(std::make_exception_ptr(
            ZSdkException(response.Error.empty() ? "no network" : response.Error)));
    }
    outcome_.Succeed(response.Ok);
}

bool NetCheckRequest::InvokeAndGet() {
    Invoke();
    return Result().value_or(false);
}

}  // namespace publisher_sdk

#pragma once

#include <map>
#include <string>

#include "engine/net/HttpClient.h"

namespace publisher_sdk {

/// One web call of the SDK on the shared client (blocking: run it on a worker). A body that is
/// not blank is sent as JSON; "GET" and "POST" are the methods the SDK uses, any other method
/// fails without a request.
struct HttpCall {
    std::string method = "GET";
    std::string url;
    std::string jsonBody;
    std::map<std::string, std::string> headers;
    double timeoutSeconds = 100;

    engine::HttpResponse Send() const;
};

}  // namespace publisher_sdk

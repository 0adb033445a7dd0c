#pragma once

#include <map>
#include <string>

#include "engine/routine/Routine.h"
#include "publisher_sdk/core/sequences/Sequence.h"

namespace publisher_sdk {

/// A web call made from the main thread: the request runs on a worker and is polled once a
/// frame. The response body becomes the Result; a transport failure or a non-success status
/// fails the sequence with the client's error text. Methods: "GET" and "POST".
class HttpSequence : public Sequence<std::string> {
public:
    HttpSequence(std::string requestType, std::string url, std::string jsonBody = {},
                 std::map<std::string, std::string> headers = {});

    const std::string& RequestType() const { return requestType_; }
    const std::string& URL() const { return url_; }
    const std::string& JsonBody() const { return jsonBody_; }
    const std::map<std::string, std::string>& Headers() const { return headers_; }

protected:
    engine::Routine Enumerator() override;

private:
    std::string requestType_;
    std::string url_;
    std::string jsonBody_;
    std::map<std::string, std::string> headers_;
};

}  // namespace publisher_sdk

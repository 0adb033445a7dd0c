#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "publisher_sdk/core/actions/ActionOutcome.h"
#include "publisher_sdk/core/actions/ZAction.h"

namespace publisher_sdk {

/// A blocking web call on the shared HTTP client, for workers. A non-success status leaves the
/// action failed with the status name followed by the response body; a transport failure (no
/// network, time-out, unset endpoint) is recorded the same way and also thrown to the caller.
class HttpRequest : public ResultAction<std::string> {
public:
    HttpRequest(std::string requestType, std::string url);

    std::optional<std::map<std::string, std::string>> Headers;
    std::optional<std::string> JsonBody;
    std::string RequestType;
    std::chrono::milliseconds Timeout{100000};
    std::string URL;

    std::exception_ptr Exception() const override { return outcome_.Exception(); }
    bool Done() const override { return outcome_.Done(); }
    std::optional<std::string> Result() const override { return outcome_.Result(); }
    void Invoke() override;
    std::optional<std::string> InvokeAndGet();

private:
    detail::ActionOutcome<std::string> outcome_;
};

}  // namespace publisher_sdk

#pragma once

#include <string>
#include <vector>

#include "publisher_sdk/analytics/sending/DataWrapper.h"

namespace publisher_sdk {

/// Several envelopes in one post: a JSON array of the envelopes' JSON texts.
class BatchWrapper {
public:
    explicit BatchWrapper(const std::vector<const DataWrapper*>& envelopes);

    std::vector<std::string> data;

    /// The HTTP body: the array itself, not an object around it.
    std::string ToJsonText() const;
    static std::string URL();
};

/// A message the server could not take, as it reports it.
struct MessageProcessErrorInfo {
    std::string exception;
    std::string data;
};

/// The server's account of a batch.
struct BatchProcessResponse {
    int successCount = 0;
    int failCount = 0;
    std::vector<MessageProcessErrorInfo> errors;

    /// Empty for a reply that is not such an account (not JSON, not an object, wrong types).
    static std::optional<BatchProcessResponse> Read(const std::string& reply);
};

}  // namespace publisher_sdk

/*
 * Forms the body of a batch post and reads the server's answer to it. LogSendService builds the
 * body from its waiting envelopes, and drops them or keeps them depending on whether Read gives an
 * account.
 */
#include "publisher_sdk/analytics/sending/BatchWrapper.h"

#include <nlohmann/json.hpp>

#include "engine/net/Endpoints.h"
#include "publisher_sdk/analytics/sending/DwhConstants.h"

namespace publisher_sdk {

BatchWrapper::BatchWrapper(const std::vector<const DataWrapper*>& envelopes) {
    data.reserve(envelopes.size());
    // The pointers must not be null; they are not needed after this loop.
    for (const DataWrapper* envelope : envelopes) data.push_back(envelope->ToJsonText());
}

std::string BatchWrapper::ToJsonText() const {
    // Each element is a JSON string holding an envelope's text, not a nested object.
    return nlohmann::json(data).dump();
}

std::string BatchWrapper::URL() {
    return engine::Endpoints::Url(DwhConstants::Host, DwhConstants::BatchEventLogPath);
}

std::optional<BatchProcessResponse> BatchProcessResponse::Read(const std::string& reply) {
    // With exceptions off, bad JSON gives a discarded value instead of throwing.
    const nlohmann::json json = nlohmann::json::parse(reply, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("successCount")) {
        return std::nullopt;
    }
    try {
        BatchProcessResponse response;
        response.successCount = json.at("successCount").get<int>();
        response.failCount = json.value("failCount", 0);
        if (json.contains("errors") && !json["errors"].is_null()) {
            for (const auto& error : json.at("errors")) {
                // A wrongly typed entry throws, which makes the whole reply unreadable.
                response.errors.push_back(
                    {error.value("exception", std::string()), error.value("data", std::string())});
            }
        }
        return response;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace publisher_sdk

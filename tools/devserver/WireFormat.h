#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tools::devserver {

/// One warehouse envelope, decoded into the members the record keeps: "event", "packageName",
/// "platform", "clientSendTime", "URL" from the envelope; "uuid", "sessionId", "sessionUid" from
/// the message when it has them; "message", the message itself.
struct DecodedMessage {
    nlohmann::json fields = nlohmann::json::object();
    /// Why the envelope breaks the wire format; empty when it does not. What could be read is
    /// still in `fields`.
    std::string error;
};

DecodedMessage DecodeEnvelope(std::string_view text);

/// A batch body: a JSON array whose elements are envelope texts.
struct DecodedBatch {
    std::vector<DecodedMessage> messages;
    /// Each element as received, for the "data" of a per-message error.
    std::vector<std::string> elements;
    /// Set when the body is not an array at all; `messages` is then empty.
    std::string error;
};

DecodedBatch DecodeBatch(std::string_view body);

/// An A/B configuration request, decoded into "deviceId" and "packageName" (empty when absent),
/// "runningAbTesting" and "request", the whole body.
struct DecodedConfigRequest {
    nlohmann::json fields = nlohmann::json::object();
    std::string error;
};

DecodedConfigRequest DecodeConfigRequest(std::string_view body);

}  // namespace tools::devserver

/*
 * Decodes request bodies into JSON fields for the record, reporting problems through an error
 * string next to whatever could be read. A batch is decoded by running DecodeEnvelope on each
 * string element, so single and batched messages follow the same rules.
 */
#include "tools/devserver/WireFormat.h"

#include "tools/devserver/JsonText.h"

namespace tools::devserver {

namespace {

void CopyIfPresent(const nlohmann::json& from, std::string_view name, nlohmann::json& to) {
    if (const nlohmann::json* value = Member(from, name)) to[std::string(name)] = *value;
}

// A value of another type counts as absent and gives the fallback.
std::string StringOr(const nlohmann::json* value, std::string fallback = {}) {
    return value != nullptr && value->is_string() ? value->get<std::string>() : fallback;
}

}  // namespace

DecodedMessage DecodeEnvelope(std::string_view text) {
    DecodedMessage decoded;
    const nlohmann::json envelope = ParseJson(text);
    if (!envelope.is_object()) {
        decoded.error = "the envelope is not a JSON object";
        return decoded;
    }
    for (const char* name : {"event", "packageName", "platform", "clientSendTime", "URL"}) {
        CopyIfPresent(envelope, name, decoded.fields);
    }
    const nlohmann::json* data = Member(envelope, "data");
    if (data == nullptr || !data->is_string()) {
        decoded.error = "the envelope's \"data\" is not a string";
        return decoded;
    }
    // The message is JSON text inside a JSON string, so it needs a second parse. An envelope
    // {"event":"login","data":"{\"uuid\":\"u1\"}"} gives event "login", uuid "u1" and the inner
    // object as "message".
    const nlohmann::json message = ParseJson(data->get<std::string>());
    if (!message.is_object()) {
        decoded.error = "the envelope's \"data\" is not the text of a JSON object";
        return decoded;
    }
    for (const char* name : {"uuid", "sessionId", "sessionUid"}) {
        CopyIfPresent(message, name, decoded.fields);
    }
    decoded.fields["message"] = message;
    // Checked last so that a message without an event still keeps its uuid and can be counted as a
    // duplicate. An empty or non-string event counts as missing.
    if (StringOr(Member(envelope, "event")).empty()) {
        decoded.error = "the envelope has no \"event\"";
    }
    return decoded;
}

DecodedBatch DecodeBatch(std::string_view body) {
    DecodedBatch batch;
    const nlohmann::json elements = ParseJson(body);
    if (!elements.is_array()) {
        batch.error = "the batch body is not a JSON array";
        return batch;
    }
    // Both branches push to both vectors, which keeps their indexes aligned; the batch handler
    // relies on that.
    for (const auto& element : elements) {
        if (element.is_string()) {
            batch.elements.push_back(element.get<std::string>());
            batch.messages.push_back(DecodeEnvelope(batch.elements.back()));
        } else {
            // Turned back into JSON text so that the error reply can still show the element.
            batch.elements.push_back(JsonText(element));
            batch.messages.push_back({{}, "a batch element is not a string holding an envelope"});
        }
    }
    return batch;
}

DecodedConfigRequest DecodeConfigRequest(std::string_view body) {
    DecodedConfigRequest decoded;
    const nlohmann::json request = ParseJson(body);
    if (!request.is_object()) {
        decoded.error = "the configuration request is not a JSON object";
        return decoded;
    }
    const nlohmann::json* properties = Member(request, "properties");
    // Stored as a string in every case, so the handler can read it as one without a type check.
    decoded.fields["deviceId"] =
        StringOr(properties != nullptr ? Member(*properties, "deviceId") : nullptr);
    decoded.fields["packageName"] = StringOr(Member(request, "packageName"));
    CopyIfPresent(request, "runningAbTesting", decoded.fields);
    decoded.fields["request"] = request;
    return decoded;
}

}  // namespace tools::devserver

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "publisher_sdk/analytics/messages/IFlexLog.h"

namespace publisher_sdk {

/// The envelope of one message: what the warehouse routes by, and the message as JSON text.
class DataWrapper {
public:
    explicit DataWrapper(const IFlexLog& log);

    std::string data;
    std::int64_t clientSendTime = 0;
    std::string event;
    std::string packageName;
    std::string platform;

    /// The single-message endpoint; written with the envelope.
    static std::string URL();

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const { return ToJson().dump(); }
    /// Reads an envelope written by ToJson; empty, with a log line, for anything else.
    static std::optional<DataWrapper> FromJson(const nlohmann::json& json);

    /// Posts this envelope alone (blocking, for workers). Nothing is posted while sending is
    /// switched off. Throws ZSdkException when no reply arrives, the status is not a success or
    /// the reply is empty; a reply other than the server's acceptance is logged.
    void Send() const;

private:
    DataWrapper() = default;
};

/// Control characters would break the reply's reading; the server adds them at times.
std::string StripControlCharacters(const std::string& text);

}  // namespace publisher_sdk

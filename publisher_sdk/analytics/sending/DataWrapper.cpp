/*
 * Wraps one message with what is needed to route it, turns the wrapper into JSON and back, and can
 * post it alone. The constructor takes the message's text and the device's details once, so a
 * stored envelope keeps them across launches. ToJson and FromJson must agree on the key names, or
 * envelopes stored earlier are dropped.
 */
#include "publisher_sdk/analytics/sending/DataWrapper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/Endpoints.h"
#include "publisher_sdk/analytics/config/AnalyticConfig.h"
#include "publisher_sdk/analytics/sending/DwhConstants.h"
#include "publisher_sdk/core/actions/HttpCall.h"
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"
#include "publisher_sdk/core/host/ZSdkException.h"

namespace publisher_sdk {

namespace {
// Compared in full with the stripped reply, so any other wording is logged as a failure.
constexpr const char* Accepted = "Request processed successfully.";
}  // namespace

DataWrapper::DataWrapper(const IFlexLog& log)
    : data(log.DataText()), clientSendTime(log.CreatedTime()), event(log.Event()) {
    const ZDeviceInfo device = ZDeviceInfoRepo::Get();
    packageName = device.PackageName;
    platform = device.Platform;
}

std::string DataWrapper::URL() {
    return engine::Endpoints::Url(DwhConstants::Host, DwhConstants::EventLogPath);
}

nlohmann::ordered_json DataWrapper::ToJson() const {
    // The ordered type keeps the keys in this sequence. FromJson ignores URL, which is worked out
    // anew on each call.
    return nlohmann::ordered_json{{"data", data},         {"clientSendTime", clientSendTime},
                                  {"event", event},       {"packageName", packageName},
                                  {"platform", platform}, {"URL", URL()}};
}

std::optional<DataWrapper> DataWrapper::FromJson(const nlohmann::json& json) {
    try {
        DataWrapper envelope;
        // These three are required: at() throws when one is missing. The package name and platform
        // below fall back to empty text when absent.
        envelope.data = json.at("data").get<std::string>();
        envelope.clientSendTime = json.at("clientSendTime").get<std::int64_t>();
        envelope.event = json.at("event").get<std::string>();
        envelope.packageName = json.value("packageName", "");
        envelope.platform = json.value("platform", "");
        return envelope;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Zorvan: stored analytics message unreadable, dropped: ") +
                           e.what());
        return std::nullopt;
    }
}

void DataWrapper::Send() const {
    if (AnalyticConfigs::Instance().zCoreAnalyticShouldNotSendLogToServer) return;
    HttpCall call;
    call.method = "POST";
    call.url = URL();
    call.jsonBody = ToJsonText();
    call.timeoutSeconds = DwhConstants::TimeoutSeconds;
    const engine::HttpResponse response = call.Send();
    if (!response.Ok) throw ZSdkException(response.Error);
    // Checked before stripping, so a body of control characters alone does not throw but is logged
    // below as not accepted.
    if (response.Body.empty()) throw ZSdkException("empty reply from " + call.url);
    const std::string reply = StripControlCharacters(response.Body);
    if (reply != Accepted) {
        engine::Log::Error(event + " has been sent failed with the response of: " + reply);
    }
}

std::string StripControlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
        // characters without this cast. As it is, "ok\r\n" becomes "ok" and accented letters stay.
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u != 0x7f;
    });
    return out;
}

}  // namespace publisher_sdk

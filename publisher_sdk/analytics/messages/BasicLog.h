#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "publisher_sdk/analytics/messages/KeyMark.h"

namespace publisher_sdk {

/// The fields every warehouse message carries, filled when the message is made.
class BasicLog {
public:
    static constexpr const char* SdkVersion = "2.3.0";

    virtual ~BasicLog() = default;

    std::string uuid;
    std::string appVersion;
    std::string abTestingValue;
    std::optional<std::string> abTestingVariable;
    std::string accountId;
    std::string installVersion;
    std::string installDay;
    int retentionDay = 0;
    std::string deviceId;
    std::string gameId;
    std::string gameName;
    std::string platform;
    int level = 0;
    std::string sdkVersion = SdkVersion;
    std::int64_t clientCreateDate = 0;
    int inAppCount = 0;
    int adCount = 0;
    int apiId = 0;
    std::string advertisingId;
    std::string deviceOs;
    std::string deviceName;
    std::string deviceModel;
    std::string deviceGpu;
    std::string deviceCpu;
    std::string language;
    int screenWidth = 0;
    int screenHeight = 0;
    float screenDpi = 0;

    /// The message as the warehouse reads it, marked member names included.
    LogJson ToJson() const;
    std::string ToJsonText() const;

    /// The data-pool key of a class's message counter.
    static std::string ApiIdKey(std::string_view className) {
        return std::string(className) + "app_id";
    }

protected:
    /// className numbers the messages of one class across launches.
    explicit BasicLog(std::string_view className);
    BasicLog(const BasicLog&) = default;

    virtual void WriteOwn(LogWriter& json) const = 0;

private:
    void WriteMembers(LogWriter& json) const;
};

}  // namespace publisher_sdk

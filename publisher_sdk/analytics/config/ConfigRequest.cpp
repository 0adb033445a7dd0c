/*
 * Builds the A/B query as a snapshot and turns the answer into a ConfigResponse. The constructor
 * reads the repositories once, so ToJson and Connect work on the stored fields and later changes
 * to the player don't show up. Connect posts the text, checks the reply and either returns the
 * parsed response or throws; it saves nothing itself.
 */
#include "publisher_sdk/analytics/config/ConfigRequest.h"

#include <memory>

#include "engine/net/Endpoints.h"
#include "publisher_sdk/analytics/config/ZConfigRepo.h"
#include "publisher_sdk/core/actions/HttpRequest.h"
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/data/ZTime.h"
#include "publisher_sdk/core/host/ZSdkException.h"

namespace publisher_sdk {

namespace {

constexpr std::int64_t DayMillis = 86400000;

ConfigMap Properties() {
    const ZDeviceInfo device = ZDeviceInfoRepo::Get();
    const InAppData inApp = ZPlayerInfoRepo::InApp::InAppLtv();
    const auto adLtv = ZPlayerInfoRepo::Ad::AdLtv();
    const std::int64_t firstLogin = ZPlayerInfoRepo::FirstLogInMillis();
    ConfigMap p = ConfigMap::object();
    p["platform"] = device.Platform;
    p["appversion"] = device.AppVersion;
    p["deviceId"] = device.DeviceId;
    p["deviceName"] = device.DeviceName;
    p["deviceOs"] = device.DeviceOs;
    p["firstLogin"] = firstLogin;
    p["installVersion"] = ZPlayerInfoRepo::InstallVersion();
    p["accountId"] = ZPlayerInfoRepo::AccountID();
    p["level"] = ZPlayerInfoRepo::MaxPassedLevel();
    // With no ad value recorded the key is still sent, as JSON null.
    p["adLtv"] = adLtv ? ConfigMap(*adLtv) : ConfigMap();
    p["interAdCount"] = ZPlayerInfoRepo::Ad::AdCountOf(AdType::Interstitial);
    p["rewardAdCount"] = ZPlayerInfoRepo::Ad::AdCountOf(AdType::Reward);
    p["inAppCount"] = ZPlayerInfoRepo::InApp::InAppCount();
    p["inAppMax"] = inApp.max;
    p["inAppTotal"] = inApp.total;
    p["inAppCurrency"] = inApp.isoCurrencyCode;
    // Both times are cut to whole days before subtracting, so this counts day boundaries, not
    // elapsed 24-hour spans: a first login at 86399000 ms is day 0, now at 86401000 ms is day 1,
    // which gives 1 after two seconds.
    p["retentionDay"] = ZTime::CurrentTimeMillis() / DayMillis - firstLogin / DayMillis;
    // Going through text gives an ordered map whatever JSON type the repository returns. A
    // self-defined key equal to one above replaces its value but keeps its place.
    const auto own = ConfigMap::parse(ZPlayerInfoRepo::SelfDefine::Properties().dump());
    if (own.is_object()) {
        for (const auto& [key, value] : own.items()) p[key] = value;
    }
    return p;
}

}  // namespace

ConfigRequest::ConfigRequest()
    : runningAbTesting(ZConfigRepo::RunningAbTesting()),
      packageName(ZDeviceInfoRepo::Get().PackageName),
      abTestingConfigs(ZConfigRepo::TestingConfigs()),
      campaignMeta(ZConfigRepo::CampaignMeta()),
      properties(Properties()) {}

ConfigMap ConfigRequest::ToJson() const {
    ConfigMap json = ConfigMap::object();
    json["runningAbTesting"] = runningAbTesting ? ConfigMap(*runningAbTesting) : ConfigMap();
    json["packageName"] = packageName;
    json["abTestingConfigs"] = abTestingConfigs;
    json["campaignMeta"] = campaignMeta;
    json["properties"] = properties;
    return json;
}

ConfigResponse ConfigRequest::Connect() const {
    auto request = std::make_shared<HttpRequest>("POST", engine::Endpoints::Url(Host, Path));
    request->JsonBody = ToJsonText();
    auto body = request->InvokeAndGet();
    if (!body) throw ZSdkException("Zorvan: A/B request failed: " + request->ExceptionMessage());
    // With exceptions off, broken text gives a discarded value, which the check below turns into
    // the same ZSdkException as a missing "configs".
    const ConfigMap json = ConfigMap::parse(*body, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("configs") ||
        !json["configs"].is_object()) {
        throw ZSdkException("Zorvan: A/B reply without configs; stored configuration kept: " +
                            body->substr(0, 200));
    }
    return ConfigResponse::FromJson(json);
}

}  // namespace publisher_sdk

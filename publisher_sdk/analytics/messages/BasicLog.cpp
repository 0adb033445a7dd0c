/*
 * Builds the common part of a warehouse message in two stages. The constructor takes a snapshot of
 * device, player, A/B and time data, so later changes to those sources do not reach a message
 * already made. WriteMembers then writes the snapshot in a fixed order and lets the subclass add
 * its own members at the end. ToJson and ToJsonText share that one routine and differ only in
 * where LogWriter puts the result.
 */
#include "publisher_sdk/analytics/messages/BasicLog.h"

#include "publisher_sdk/analytics/config/ZorvanConfig.h"
#include "publisher_sdk/analytics/messages/Uuid.h"
#include "publisher_sdk/analytics/startup/ZorvanAdvertisingId.h"
#include "publisher_sdk/core/data/RetentionCheckService.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/data/ZTime.h"

namespace publisher_sdk {

namespace {

// Attribution services do not run in this game; the warehouse still expects the members.
constexpr const char* NullAttribution[] = {"appsflyerId",
                                           "appsflyerAdgroupID",
                                           "appsflyerOrigCost",
                                           "appsflyerAfCostCurrency",
                                           "appsflyerCampaignID",
                                           "appsflyerAfCid",
                                           "appsflyerMediaSource",
                                           "appsflyerAdvertisingID",
                                           "appsflyerAfStatus",
                                           "appsflyerCostCentsUsd",
                                           "appsflyerAfCostValue",
                                           "appsflyerAfCostModel",
                                           "appsflyerAfAD",
                                           "appsflyerAdgroup",
                                           "adjustID",
                                           "adjustTrackerToken",
                                           "adjustNetwork",
                                           "adjustCampaign",
                                           "adjustAdGroup",
                                           "adjustCreative",
                                           "adjustCostType",
                                           "adjustCostAmount",
                                           "adjustCostCurrency"};

}  // namespace

// Making a message has a side effect: it advances the stored counter of its class, even if the
// message is never sent. Build one only when it is meant to go out.
BasicLog::BasicLog(std::string_view className) {
    const ZDeviceInfo device = ZDeviceInfoRepo::Get();
    uuid = Uuid::New();
    appVersion = device.AppVersion;
    abTestingValue = ZorvanConfig::AbTestingString();
    abTestingVariable = ZorvanConfig::RunningAbTesting();
    accountId = ZPlayerInfoRepo::AccountID();
    installVersion = ZPlayerInfoRepo::InstallVersion();
    installDay = ZPlayerInfoRepo::FirstLogInDay();
    retentionDay = RetentionCheckService::Retention();
    deviceId = device.DeviceId;
    gameId = device.PackageName;
    gameName = device.GameName;
    platform = device.Platform;
    // Read at this moment, so a caller that wants a new highest level in the message must store it
    // before constructing.
    level = ZPlayerInfoRepo::MaxPassedLevel();
    // The time the message was made, however long it then waits in the queue.
    clientCreateDate = ZTime::CurrentTimeMillis();
    inAppCount = ZPlayerInfoRepo::InApp::InAppCount();
    // Only these two ad types count: 3 interstitials and 2 rewarded ads give 5.
    adCount = ZPlayerInfoRepo::Ad::AdCountOf(AdType::Interstitial) +
              ZPlayerInfoRepo::Ad::AdCountOf(AdType::Reward);
    // The callback gives 0 when the pool has no number yet and one more than the previous number
    // otherwise, so a class counts 0, 1, 2. The key comes from className, so renaming a class
    // starts its numbering again at 0.
    apiId = ZDataPool::Instance().Compute<int>(
        ApiIdKey(className), [](bool present, int previous) { return present ? previous + 1 : 0; });
    advertisingId = ZorvanAdvertisingId::zorvanAdvertisingId();
    deviceOs = device.DeviceOs;
    deviceName = device.DeviceName;
    deviceModel = device.DeviceModel;
    deviceGpu = device.DeviceGpu;
    deviceCpu = device.DeviceCpu;
    language = device.Language;
    screenWidth = device.ScreenWidth;
    screenHeight = device.ScreenHeight;
    screenDpi = device.ScreenDpi;
}

// Needs no Close(): in this mode the writer adds members to the JSON object itself, which is
// complete after the last one.
LogJson BasicLog::ToJson() const {
    LogJson json = LogJson::object();
    // About seventy members: growing the list one by one would move them all several times.
    json.get_ref<LogJson::object_t&>().reserve(80);
    LogWriter writer(json);
    WriteMembers(writer);
    return json;
}

std::string BasicLog::ToJsonText() const {
    std::string text;
    // Only room set aside to avoid repeated growth; longer messages still fit.
    text.reserve(4096);
    LogWriter writer(text);
    WriteMembers(writer);
    // The writer's constructor added the opening brace; without this call the text would lack its
    // closing one and not be valid JSON.
    writer.Close();
    return text;
}

// LogWriter appends without looking for duplicates, so a name used here must not be used again in
// a subclass's WriteOwn. The mark becomes part of the name: appVersion is written as "appVersion$"
// and accountId as "accountId$$".
void BasicLog::WriteMembers(LogWriter& json) const {
    Put(json, "uuid", uuid);
    Put(json, "appVersion", appVersion, KeyMark::Sort);
    Put(json, "abTestingValue", abTestingValue, KeyMark::Sort);
    // An empty optional becomes JSON null, not an empty string. Both branches are LogJson because
    // the conditional needs one common type.
    Put(json, "abTestingVariable", abTestingVariable ? LogJson(*abTestingVariable) : LogJson(),
        KeyMark::Sort);
    Put(json, "accountId", accountId, KeyMark::Dist);
    Put(json, "installVersion", installVersion, KeyMark::Sort);
    Put(json, "installDay", installDay, KeyMark::Sort);
    Put(json, "retentionDay", retentionDay, KeyMark::Sort);
    Put(json, "deviceId", deviceId);
    Put(json, "gameId", gameId);
    Put(json, "gameName", gameName);
    Put(json, "platform", platform);
    Put(json, "level", level);
    Put(json, "sdkVersion", sdkVersion);
    Put(json, "clientCreateDate", clientCreateDate);
    Put(json, "inAppCount", inAppCount);
    Put(json, "adCount", adCount);
    Put(json, "apiId", apiId);
    Put(json, "advertisingId", advertisingId);
    Put(json, "deviceOs", deviceOs);
    Put(json, "deviceName", deviceName);
    Put(json, "deviceModel", deviceModel);
    Put(json, "deviceGpu", deviceGpu);
    Put(json, "deviceCpu", deviceCpu);
    Put(json, "language", language);
    Put(json, "screenWidth", screenWidth);
    Put(json, "screenHeight", screenHeight);
    // A float is written through LogJson and keeps a decimal part: 420 appears as 420.0.
    Put(json, "screenDpi", screenDpi);
    for (const char* name : NullAttribution) Put(json, name, nullptr);
    // These two are flags, so they are written as false where the members above are null.
    Put(json, "appsflyerIsFirstLaunch", false);
    Put(json, "appsflyerIsRetargeting", false);
    WriteOwn(json);
}

}  // namespace publisher_sdk

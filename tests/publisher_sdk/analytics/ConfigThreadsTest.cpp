// ctest-label: threads
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Endpoints.h"
#include "publisher_sdk/analytics/config/AnalyticConfig.h"
#include "publisher_sdk/analytics/config/ConfigRequest.h"
#include "publisher_sdk/analytics/config/ZConfigRepo.h"
#include "publisher_sdk/analytics/startup/ZConfigInit.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/host/ZSdkException.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/publisher_sdk/analytics/AnalyticsTestSupport.h"

namespace {

using namespace publisher_sdk;
using nlohmann::json;

// A local config server that answers with the body and status set last, or with an empty
// configuration if none was set. The handler can run on a server thread while the test changes the
// reply, so the mutex guards the reply, its status and the recorded requests.
class Gateway {
public:
    Gateway() {
        // The route is added before the server starts, so the first request already finds it.
        server_.Routes().Post(ConfigRequest::Path,
                              [this](const httplib::Request& req, httplib::Response& res) {
                                  std::lock_guard lock(mutex_);
                                  requests_.push_back(req.body);
                                  res.status = status_;
                                  res.set_content(reply_, "application/json");
                              });
        server_.Start();
    }
    std::string Url() const { return server_.Url(""); }
    // Body and status change under one lock, so a request cannot get the new body with the old
    // status.
    void Reply(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(body);
        status_ = status;
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    engine::testing::LocalHttpServer server_;
    mutable std::mutex mutex_;
    std::string reply_ = R"({"configs":{}})";
    int status_ = 200;
    std::vector<std::string> requests_;
};

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { Point(); }
    // Directs config requests to the local server and initialises the player data. Tests call it
    // again after Relaunch(), which replaces the runtime.
    void Point() {
        engine::Endpoints::SetOverride("abtesting", gateway_.Url());
        ZPlayerInfoRepo::Init();
    }
    // Declared before launch_, so the server is built first and destroyed last, and is still there
    // while the last run ends.
    Gateway gateway_;
    analytics_test::Launches launch_;
};

// Four configs, of which the field list names just "c". The list also names "x", which has no
// value, to show that such a field is skipped.
constexpr const char* SplitReply =
    R"({"runningAbTesting":"ab-7","abTestingFields":["c","x"],"campaignMeta":{"spring":true},)"
    R"("configs":{"a":1,"b":2,"c":3,"zCoreAnalyticActionLogEnable":true}})";

TEST_F(ConfigTest, FirstRequestDescribesThePlayerInOrder) {
    // One property shares its name with a computed one and the other does not. The first must
    // replace the value in its usual place, and the second must be added at the end.
    ZPlayerInfoRepo::SelfDefine::SetProperty("level", 9);
    ZPlayerInfoRepo::SelfDefine::SetProperty("advertisingId", "ad-1");
    const json body = json::parse(ConfigRequest().ToJsonText());
    EXPECT_TRUE(body["runningAbTesting"].is_null());
    EXPECT_EQ(body["abTestingConfigs"], json::object());
    EXPECT_EQ(body["campaignMeta"], json::object());
    // Parsed a second time as ordered_json because plain json sorts its keys, which would hide the
    // order being tested.
    const auto properties =
        nlohmann::ordered_json::parse(ConfigRequest().ToJsonText())["properties"];
    std::vector<std::string> keys;
    for (auto it = properties.begin(); it != properties.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {
        "platform",      "appversion",     "deviceId",     "deviceName", "deviceOs",
        "firstLogin",    "installVersion", "accountId",    "level",      "adLtv",
        "interAdCount",  "rewardAdCount",  "inAppCount",   "inAppMax",   "inAppTotal",
        "inAppCurrency", "retentionDay",   "advertisingId"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(properties["level"], 9) << "a self-defined property replaces the computed one";
    EXPECT_EQ(properties["retentionDay"], 0);
    EXPECT_EQ(properties["inAppCurrency"], "unknown");
}

TEST_F(ConfigTest, PullSplitsTestingFromOtherValuesAndTheNextLaunchReportsIt) {
    gateway_.Reply(SplitReply);
    // The pull runs within this call, so its results can be checked on the next line without
    // waiting.
    ZorvanConfig::ZConfigInit::UpdateFromWeb();
    // "c" goes to the tested values and the other three to the rest, which makes the 4 counted
    // below. "x" appears in neither.
    EXPECT_EQ(ZConfigRepo::TestingConfigs().dump(), R"({"c":3})");
    EXPECT_EQ(ZConfigRepo::NonTestConfigs().dump(),
              R"({"a":1,"b":2,"zCoreAnalyticActionLogEnable":true})");
    EXPECT_EQ(ZConfigRepo::Configs().size(), 4u);
    EXPECT_EQ(ZorvanConfig::AbTestingString(), "c:3");
    EXPECT_TRUE(AnalyticConfigs::Instance().zCoreAnalyticActionLogEnable);
    EXPECT_EQ(ZorvanConfig::UpdateFromNet(), ExecState::Succeed);

    // Relaunch() ends the run without a stop and keeps just what is in the file, so the
    // configuration has to be saved first.
    ZDataPool::Instance().SaveData();
    launch_.Relaunch();
    Point();
    const json body = json::parse(ConfigRequest().ToJsonText());
    EXPECT_EQ(body["runningAbTesting"], "ab-7");
    EXPECT_EQ(body["abTestingConfigs"], json({{"c", 3}}));
    EXPECT_EQ(body["campaignMeta"], json({{"spring", true}}));
    EXPECT_TRUE(AnalyticConfigs::Instance().zCoreAnalyticActionLogEnable);
}

TEST_F(ConfigTest, RepliesWithoutConfigsOrFailedPullsKeepTheStoredConfiguration) {
    gateway_.Reply(SplitReply);
    ZorvanConfig::ZConfigInit::UpdateFromWeb();
    // The first five replies have status 200 but no usable configs object: an array, a null, a
    // missing key, configs of the wrong type and text that is not JSON. The last one has a valid
    // body and must fail on its status alone.
    const std::vector<std::pair<std::string, int>> bad = {{"[]", 200},
                                                          {"null", 200},
                                                          {R"({"runningAbTesting":"x"})", 200},
                                                          {R"({"configs":[1]})", 200},
                                                          {"<html>", 200},
                                                          {R"({"configs":{}})", 503}};
    for (const auto& [reply, status] : bad) {
        SCOPED_TRACE(reply);
        gateway_.Reply(reply, status);
        EXPECT_THROW(ZorvanConfig::ZConfigInit::UpdateFromWeb(), ZSdkException);
        // The third reply carries a new test name, "x". It must not replace "ab-7", so a reply has
        // to be accepted as a whole before any part of it is stored.
        EXPECT_EQ(ZConfigRepo::RunningAbTesting(), "ab-7");
        EXPECT_EQ(ZConfigRepo::TestingConfigs().dump(), R"({"c":3})");
    }
}

TEST_F(ConfigTest, TypedConfigKeepsDefaultsForMissingOrMistypedValues) {
    ConfigResponse response;
    // A string where a switch is expected. The action log switch is left out altogether, so one
    // config covers both the mistyped and the missing case.
    response.configs["zCoreAnalyticShouldNotSendLogToServer"] = "yes";
    ZConfigRepo::Save(response);
    // Drops any typed config built earlier, so that Instance() builds one from the values just
    // saved.
    ZorvanConfig::Cache().Clear();
    engine::LogCapture log;
    const AnalyticConfig config = ZorvanConfig::Instance<AnalyticConfig>();
    EXPECT_FALSE(config.zCoreAnalyticShouldNotSendLogToServer);
    EXPECT_FALSE(config.zCoreAnalyticActionLogEnable);
    // The mistyped value is reported by name, and just once.
    EXPECT_EQ(log.Count("zCoreAnalyticShouldNotSendLogToServer"), 1u);
    EXPECT_EQ(ZorvanConfig::AbTestingString(), "");
}

TEST_F(ConfigTest, AbTestingTextJoinsTestedValuesInFieldOrder) {
    ConfigResponse response = ConfigResponse::FromJson(nlohmann::ordered_json::parse(
        R"({"abTestingFields":["b","a","flag"],"configs":{"a":1,"b":"x","flag":false}})"));
    ZConfigRepo::Save(response);
    // The order b, a, flag comes from the field list, although the configs start with a. Pairs are
    // joined with "_", strings lose their quotes, and a false switch is written with a capital F.
    EXPECT_EQ(ZorvanConfig::AbTestingString(), "b:x_a:1_flag:False");
}

}  // namespace

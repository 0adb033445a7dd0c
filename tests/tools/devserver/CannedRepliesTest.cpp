/*
 * Asks the dev server over HTTP for its stored answers and checks which one comes back: A/B
 * configurations are picked by device id, ad configurations by application id, probes answer
 * plainly and a path without a route gives 404. Where a test needs other documents than the
 * defaults, it installs them with control commands before it asks again. The record is read
 * afterwards to see what the server noted. Each test runs against its own server, so record
 * indexes count from the test's own first request.
 */
#include <gtest/gtest.h>

#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/ServerState.h"

namespace tools::devserver {
namespace {

using nlohmann::json;
using testing::DevServerTest;

constexpr const char* kGetConfig = "/kapigateway/abtestingservice/sdk-request/get-config";

// Only the device id differs between two of these bodies, so a different answer can only come from
// it.
std::string ConfigRequest(const std::string& deviceId) {
    return json{{"runningAbTesting", nullptr},
                {"packageName", "com.mixsip.test"},
                {"abTestingConfigs", json::object()},
                {"campaignMeta", json::object()},
                {"properties", {{"platform", "android"}, {"deviceId", deviceId}, {"level", 0}}}}
        .dump();
}

class AbConfigTest : public DevServerTest {
protected:
    // A missing reply fails the test here without ending it, and the null result then makes the
    // caller's comparison fail instead of reading through an empty pointer.
    json ConfigFor(const std::string& deviceId) {
        const auto reply = Post(kGetConfig, ConfigRequest(deviceId));
        EXPECT_TRUE(reply && reply->status == 200);
        return reply ? json::parse(reply->body) : json();
    }
};

TEST_F(AbConfigTest, ServesEachDeviceItsOwnConfigurationAndTheDefaultToOthers) {
    EXPECT_EQ(ConfigFor("nobody"), DefaultAbConfig());

    const json tested = {{"runningAbTesting", "test-7"},
                         {"abTestingFields", {"c"}},
                         {"campaignMeta", {{"spring", true}}},
                         {"configs", {{"a", 1}, {"c", 3}}}};
    const json fallback = {{"runningAbTesting", ""},
                           {"abTestingFields", json::array()},
                           {"configs", {{"zCoreAnalyticShouldNotSendLogToServer", true}}}};
    Control("ab-config", {{"deviceId", "device-1"}, {"config", tested}});
    // Without a deviceId the document serves devices that have none of their own: device-1 keeps
    // tested, device-2 gets fallback.
    Control("ab-config", {{"config", fallback}});
    EXPECT_EQ(ConfigFor("device-1"), tested);
    EXPECT_EQ(ConfigFor("device-2"), fallback);

    const json record = Record();
    // The three entries are nobody, device-1 and device-2 in that order, since control commands
    // leave no entry; index 1 is therefore device-1.
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[1]["deviceId"], "device-1");
    EXPECT_EQ(record[1]["packageName"], "com.mixsip.test");
    EXPECT_EQ(record[1]["request"]["properties"]["level"], 0);

    // Reset has to drop the fallback as well as the device's own document, otherwise device-1
    // would get one of the two here.
    Control("reset");
    EXPECT_EQ(ConfigFor("device-1"), DefaultAbConfig());
}

TEST_F(DevServerTest, AdConfigDocumentsArePerApplicationAndANullFallbackIs404) {
    const auto initial = Get("/appconfigs/com.mixsip.test.txt");
    ASSERT_TRUE(initial);
    EXPECT_EQ(initial->status, 200);
    EXPECT_EQ(json::parse(initial->body), DefaultAdConfig());

    const json winning = {{"IsUseDefault", true}, {"IsEnableTracking", false}, {"Ratio", 1}};
    Control("ad-config", {{"appId", "com.mixsip.test"}, {"document", winning}});
    // A null document without an appId turns the answer for other applications into a 404, while
    // the document set just above stays in force.
    Control("ad-config", {{"document", nullptr}});
    EXPECT_EQ(json::parse(Get("/appconfigs/com.mixsip.test.txt")->body), winning);
    EXPECT_EQ(Get("/appconfigs/com.other.game.txt")->status, 404);
    EXPECT_EQ(Record().back()["appId"], "com.other.game");
}

TEST_F(DevServerTest, EveryProbeAnswersAndIsRecordedUnderItsOwnPath) {
    for (const char* path : {"/netcheck", "/netcheck_fa", "/netcheck_zh"}) {
        const auto reply = Get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 200) << path;
        // Reading the record adds no entry to it, so the last one is still the probe just sent.
        EXPECT_EQ(Record().back()["path"], path);
    }
}

TEST_F(DevServerTest, ARequestToAnUnknownPathIsRecordedAnd404) {
    const auto reply = Post("/event-log", "{}");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
    EXPECT_TRUE(Logged("no route for POST /event-log"));
    const json record = Record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0]["path"], "/event-log");
    EXPECT_EQ(record[0]["status"], 404);
}

}  // namespace
}  // namespace tools::devserver

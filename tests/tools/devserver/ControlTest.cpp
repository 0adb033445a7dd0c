/*
 * Covers the control interface that steers the dev server: commands it refuses, reading the record
 * for a single path, and the index of commands. A refused command must answer 400 with its reason
 * in both the reply and the log, and must leave ordinary replies as they were. The refusals share
 * one parameterised test, in which each case pairs a command and body with a fragment of the
 * expected reason.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/tools/devserver/DevServerFixture.h"

namespace tools::devserver {
namespace {

using nlohmann::json;
using testing::DevServerTest;
using testing::Envelope;

struct RefusedCase {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    const char* name;
    const char* command;
    std::string body;
    const char* error;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RefusedControlTest : public DevServerTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedControlTest, Is400WithTheReasonAndChangesNothing) {
    const RefusedCase& c = GetParam();
    const auto reply = Post(std::string("/_control/") + c.command, c.body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400);
    const json body = json::parse(reply->body);
    EXPECT_NE(body["error"].get<std::string>().find(c.error), std::string::npos) << body;
    EXPECT_TRUE(Logged(c.error));

    // An ordinary request shows that nothing took effect halfway: a fault that had been queued for
    // this path in spite of the 400 would show up as another status or body.
    const auto probe = Get("/netcheck");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);
    EXPECT_EQ(probe->body, "ok");
}

INSTANTIATE_TEST_SUITE_P(
    DevServer, RefusedControlTest,
    ::testing::Values(
        RefusedCase{"UnknownCommand", "explode", "{}", "unknown control command"},
        RefusedCase{"BodyNotJson", "fail", "{\"reply\": ", "not a JSON object"},
        RefusedCase{"BodyAnArray", "fail", "[]", "not a JSON object"},
        RefusedCase{"UnknownReply", "fail", R"({"reply": "teapot"})", "\"reply\" must be"},
        RefusedCase{"ZeroCount", "fail", R"({"reply": "500", "count": 0})", "\"count\" must be"},
        RefusedCase{"PathNotText", "fail", R"({"reply": "500", "path": 3})", "\"path\" must be"},
        RefusedCase{"StallWithoutMs", "stall", R"({"path": "/netcheck"})", "\"ms\" is required"},
        RefusedCase{"NegativeLatency", "latency", R"({"ms": -5})", "\"ms\" must be"},
        RefusedCase{"AbConfigNotObject", "ab-config", R"({"config": [1]})", "\"config\" must be"},
        RefusedCase{"AdConfigWithoutDocument", "ad-config", R"({"appId": "x"})",
                    "\"document\" is required"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DevServerTest, RecordCanBeReadForOnePath) {
    // Two requests on different paths are needed here, because a server that ignored the filter
    // would then return two entries.
    Post("/event-log-v2", Envelope("u-1", "z_sdk_ads_data"));
    Get("/netcheck");
    const json record = Record("/netcheck");
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0]["path"], "/netcheck");
}

TEST_F(DevServerTest, ControlRequestsAreNotRecordedAndTheIndexListsTheCommands) {
    const auto index = Get("/_control/");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    const json commands = json::parse(index->body);
    for (const char* command :
         {"POST /_control/fail", "POST /_control/stall", "POST /_control/latency",
          "POST /_control/ab-config", "POST /_control/message-errors", "GET /_control/record",
          "GET /_control/summary", "POST /_control/clear"}) {
        EXPECT_TRUE(commands.contains(command)) << command;
    }
    // The index request went to a control path, so an entry here would mean that control traffic
    // mixes with the traffic under test.
    EXPECT_TRUE(Record().empty());
}

}  // namespace
}  // namespace tools::devserver

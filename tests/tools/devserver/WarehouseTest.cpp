/*
 * Checks how the dev server takes in event messages, singly or in batches, and what it replies and
 * records. An envelope carries its message as JSON text inside a string, and a batch is an array
 * of such envelope texts, so the content is decoded in several layers. Entries in the record
 * follow the order of arrival and, within a batch, the order of its elements. Uuids are remembered
 * across both paths until the record is cleared. Bad input is answered and recorded with a reason,
 * not dropped.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>

#include "tests/tools/devserver/DevServerFixture.h"

namespace tools::devserver {
namespace {

using nlohmann::json;
using testing::Batch;
using testing::DevServerTest;
using testing::Envelope;

// Reads the system clock because the result is compared with recorded times in milliseconds since
// the epoch; a steady clock has no such fixed origin.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST_F(DevServerTest, SingleMessageIsAcceptedAndRecordedDecoded) {
    // Taken on both sides of the request so that the recorded time must fall between them.
    // Equality is allowed below, since all three can share one millisecond.
    const long long before = NowMs();
    const auto reply =
        Post("/event-log-v2",
             Envelope("u-1", "z_sdk_session_data",
                      {{"sessionId", 4}, {"sessionUid", "s-9"}, {"gameMode$", "USER_TOTAL_TIME"}}));
    const long long after = NowMs();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "Request processed successfully.");

    const json record = Record();
    ASSERT_EQ(record.size(), 1u);
    const json& entry = record[0];
    EXPECT_EQ(entry["method"], "POST");
    EXPECT_EQ(entry["path"], "/event-log-v2");
    EXPECT_EQ(entry["uuid"], "u-1");
    EXPECT_EQ(entry["event"], "z_sdk_session_data");
    // The session fields were sent inside the "data" text and are lifted to the top of the entry,
    // while the decoded message is kept under "message".
    EXPECT_EQ(entry["sessionId"], 4);
    EXPECT_EQ(entry["sessionUid"], "s-9");
    EXPECT_EQ(entry["packageName"], "com.mixsip.test");
    EXPECT_EQ(entry["message"]["gameMode$"], "USER_TOTAL_TIME");
    EXPECT_EQ(entry["duplicate"], false);
    EXPECT_GE(entry["time"].get<long long>(), before);
    EXPECT_LE(entry["time"].get<long long>(), after);
}

TEST_F(DevServerTest, BatchRecordsEachEnvelopeInOrderAndCountsThemInTheReply) {
    const auto reply = Post("/batch/event-log-v2", Batch({Envelope("a", "z_sdk_ads_data"),
                                                          Envelope("b", "z_sdk_level_data"),
                                                          Envelope("c", "z_sdk_retention_data")}));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(json::parse(reply->body),
              json({{"successCount", 3}, {"failCount", 0}, {"errors", json::array()}}));

    const json record = Record();
    ASSERT_EQ(record.size(), 3u);
    const char* uuids[] = {"a", "b", "c"};
    const char* events[] = {"z_sdk_ads_data", "z_sdk_level_data", "z_sdk_retention_data"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(record[i]["path"], "/batch/event-log-v2");
        EXPECT_EQ(record[i]["uuid"], uuids[i]);
        EXPECT_EQ(record[i]["event"], events[i]);
        // The index counts from 0 within the batch, whereas the size is the same 3 on each of its
        // entries.
        EXPECT_EQ(record[i]["batchIndex"], i);
        EXPECT_EQ(record[i]["batchSize"], 3);
    }
}

TEST_F(DevServerTest, AUuidSeenBeforeIsFlaggedOnEitherPathUntilTheRecordIsCleared) {
    // u-1 arrives on the single path and again in the batch, which shows that both paths share one
    // memory of uuids. u-2 covers a repeat inside one batch.
    Post("/event-log-v2", Envelope("u-1", "z_sdk_level_data"));
    Post("/batch/event-log-v2",
         Batch({Envelope("u-2", "z_sdk_level_data"), Envelope("u-1", "z_sdk_level_data"),
                Envelope("u-2", "z_sdk_level_data")}));
    json flags = json::array();
    for (const auto& entry : Record()) flags.push_back(entry["duplicate"]);
    // The order of arrival is u-1, u-2, u-1, u-2, so the first two are new and the last two are
    // repeats.
    EXPECT_EQ(flags, json({false, false, true, true}));
    const auto summaryReply = Get("/_control/summary");
    ASSERT_TRUE(summaryReply);
    const json summary = json::parse(summaryReply->body);
    // The summary counts messages, not requests: the one batch post adds 3 to its path. Four
    // messages with two distinct uuids leave two duplicates.
    EXPECT_EQ(summary["total"], 4);
    EXPECT_EQ(summary["duplicates"], 2);
    EXPECT_EQ(summary["uniqueUuids"], 2);
    EXPECT_EQ(summary["byPath"], json({{"/event-log-v2", 1}, {"/batch/event-log-v2", 3}}));
    EXPECT_EQ(summary["byEvent"], json({{"z_sdk_level_data", 4}}));
    EXPECT_TRUE(Logged("duplicate uuid u-1"));

    // Clearing must forget the uuids along with the entries, otherwise u-1 would be flagged
    // although the record no longer holds it.
    Control("clear");
    Post("/event-log-v2", Envelope("u-1", "z_sdk_level_data"));
    const json record = Record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0]["duplicate"], false);
}

TEST_F(DevServerTest, MessageErrorsAreListedInTheBatchReplyForTheMessagesTheyMatch) {
    // No count is given, so the rule is used up by one message: l-1 is rejected, while l-2 passes
    // although its event matches too.
    Control("message-errors", {{"event", "z_sdk_level_data"}, {"exception", "level rejected"}});
    const std::string level = Envelope("l-1", "z_sdk_level_data");
    const auto reply = Post("/batch/event-log-v2", Batch({Envelope("a-1", "z_sdk_ads_data"), level,
                                                          Envelope("l-2", "z_sdk_level_data")}));
    ASSERT_TRUE(reply);
    // a-1 and l-2 succeed and l-1 fails. The error returns the envelope text exactly as it was
    // sent, so a sender can tell which message it belongs to.
    EXPECT_EQ(json::parse(reply->body),
              json({{"successCount", 2},
                    {"failCount", 1},
                    {"errors", {{{"exception", "level rejected"}, {"data", level}}}}}));
    EXPECT_EQ(Record()[1]["rejected"], "level rejected");

    // A rule for one uuid, on the single path: the reply carries the exception text instead.
    Control("message-errors", {{"uuid", "s-1"}, {"exception", "not today"}});
    EXPECT_EQ(Post("/event-log-v2", Envelope("s-0", "z_sdk_ads_data"))->body,
              "Request processed successfully.");
    // s-0 did not match the uuid and so left the rule in place for this message.
    EXPECT_EQ(Post("/event-log-v2", Envelope("s-1", "z_sdk_ads_data"))->body, "not today");
}

struct MalformedCase {
    const char* name;
    const char* path;
    std::string body;
    int status;
    // A fragment that must appear both in the log and in the recorded error.
    const char* logged;
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class MalformedInputTest : public DevServerTest,
                           public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedInputTest, IsAnswered400LoggedAndRecordedWithTheReason) {
    const MalformedCase& c = GetParam();
    const auto reply = Post(c.path, c.body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    const json record = Record();
    // Even a body that cannot be decoded leaves one entry, so the failed request can be found
    // later.
    ASSERT_EQ(record.size(), 1u);
    EXPECT_NE(record[0]["error"].get<std::string>().find(c.logged), std::string::npos);
    EXPECT_EQ(record[0]["status"], c.status);
    // The server keeps serving.
    EXPECT_EQ(Post("/event-log-v2", Envelope("ok", "z_sdk_ads_data"))->status, 200);
}

// The single-message cases fail at successive layers: the outer text, the type of "data", the text
// inside "data", then the missing event. The last case starts with bytes that cannot occur in
// UTF-8. The JSON library throws by default when it writes such text, so the server cannot simply
// copy that body into a JSON record.
INSTANTIATE_TEST_SUITE_P(
    DevServer, MalformedInputTest,
    ::testing::Values(
        MalformedCase{"SingleNotJson", "/event-log-v2", "{not json", 400, "not a JSON object"},
        MalformedCase{"SingleDataIsAnObject", "/event-log-v2",
                      R"({"data": {"uuid": "x"}, "event": "e"})", 400, "\"data\" is not a string"},
        MalformedCase{"SingleDataNotJsonText", "/event-log-v2", R"({"data": "nope", "event": "e"})",
                      400, "not the text of a JSON object"},
        MalformedCase{"SingleWithoutEvent", "/event-log-v2", R"({"data": "{\"uuid\": \"x\"}"})",
                      400, "no \"event\""},
        MalformedCase{"BatchAsObject", "/batch/event-log-v2", R"({"data": []})", 400,
                      "not a JSON array"},
        MalformedCase{"ConfigRequestNotJson",
                      "/kapigateway/abtestingservice/sdk-request/get-config", "\xff\xfe garbage",
                      400, "not a JSON object"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DevServerTest, ABrokenElementFailsOnlyItselfInABatch) {
    // The array holds the number 42, a good envelope and an envelope whose "data" is 7. Dumping
    // the good envelope as a JSON string adds the quotes and escapes that make it a single array
    // element.
    const auto reply =
        Post("/batch/event-log-v2", R"([42, )" + json(Envelope("good", "z_sdk_ads_data")).dump() +
                                        R"(, "{\"event\": \"e\", \"data\": 7}"])");
    ASSERT_TRUE(reply);
    const json body = json::parse(reply->body);
    EXPECT_EQ(body["successCount"], 1);
    EXPECT_EQ(body["failCount"], 2);
    ASSERT_EQ(body["errors"].size(), 2u);
    // The first element is a number and not an envelope text, so the error carries its JSON form
    // as a string.
    EXPECT_EQ(body["errors"][0]["data"], "42");
    EXPECT_NE(body["errors"][1]["exception"].get<std::string>().find("\"data\" is not a string"),
              std::string::npos);
    const json record = Record();
    // Broken elements get entries as well, which keeps the good one at index 1, its place in the
    // batch.
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[1]["uuid"], "good");
    EXPECT_FALSE(record[1].contains("error"));
}

}  // namespace
}  // namespace tools::devserver

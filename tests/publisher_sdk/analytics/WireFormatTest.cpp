/*
 * These tests pin the analytics wire format byte for byte. A fixture fixes the clock, zone,
 * account, screen and endpoint, so messages built under it can be compared with literal JSON once
 * their own random identifier is filled in. From single messages the checks move outwards to the
 * envelope, which carries a message as escaped text, and to the batch, which carries envelopes the
 * same way. The last group needs no fixture and holds the fast text writers to the output of the
 * JSON library's `dump`, apart from text that is not valid UTF-8, which has its own expected
 * bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/Endpoints.h"
#include "publisher_sdk/analytics/messages/LogText.h"
#include "publisher_sdk/analytics/messages/ZActionLog.h"
#include "publisher_sdk/analytics/messages/ZAdLog.h"
#include "publisher_sdk/analytics/messages/ZFunnelLog.h"
#include "publisher_sdk/analytics/messages/ZInAppLog.h"
#include "publisher_sdk/analytics/messages/ZLevelLog.h"
#include "publisher_sdk/analytics/messages/ZPropertyLog.h"
#include "publisher_sdk/analytics/messages/ZResourceLog.h"
#include "publisher_sdk/analytics/messages/ZRetentionLog.h"
#include "publisher_sdk/analytics/messages/ZSessionLog.h"
#include "publisher_sdk/analytics/sending/BatchWrapper.h"
#include "publisher_sdk/analytics/sending/DataWrapper.h"
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"
#include "tests/publisher_sdk/analytics/AnalyticsTestSupport.h"

namespace {

using namespace publisher_sdk;

// What `SetUp` fixes reappears in the expected texts: the time as `clientCreateDate` and the
// dates, the account as `accountId$$`, and the screen as its three members. Changing a value here
// means changing the golden strings too.
class WireFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 2026-03-04 05:06:07.890 UTC, one hour east.
        launch_.rt().wallClock().SetUtcMilliseconds(1772600767890);
        // The zone is in seconds, so local time is 06:06:07 on the same day. The day members read
        // 2026-03-04, while `clientCreateDate` stays the UTC millisecond count.
        launch_.rt().wallClock().SetZone(3600, "CET");
        ZPlayerInfoRepo::Init();
        ZPlayerInfoRepo::SetAccountID("acc-1");
        // 440.5 has an exact binary form, so the float is written as 440.5 with no rounding digits
        // to spoil the text comparison.
        ZDeviceInfoRepo::SetScreen(1080, 1920, 440.5f);
        engine::Endpoints::SetOverride("dwh", "http://dwh.test");
    }
    analytics_test::Launches launch_;
};

// The members that the messages in the table share, in the order in which they are written. The
// text opens the object and ends with a comma, so it is not valid JSON until `Golden` appends the
// message's own members and the closing brace. Whether a value without content is `""` or `null`
// is part of the format as well.
constexpr const char* CommonGolden =
    R"({"uuid":"UUID","appVersion$":"","abTestingValue$":"","abTestingVariable$":null,)"
    R"("accountId$$":"acc-1","installVersion$":"","installDay$":"2026-03-04","retentionDay$":0,)"
    R"("deviceId":"","gameId":"","gameName":"","platform":"","level":0,"sdkVersion":"2.3.0",)"
    R"("clientCreateDate":1772600767890,"inAppCount":0,"adCount":0,"apiId":0,)"
    R"("advertisingId":"","deviceOs":"","deviceName":"","deviceModel":"","deviceGpu":"",)"
    R"("deviceCpu":"","language":"","screenWidth":1080,"screenHeight":1920,"screenDpi":440.5,)"
    R"("appsflyerId":null,"appsflyerAdgroupID":null,"appsflyerOrigCost":null,)"
    R"("appsflyerAfCostCurrency":null,"appsflyerCampaignID":null,"appsflyerAfCid":null,)"
    R"("appsflyerMediaSource":null,"appsflyerAdvertisingID":null,"appsflyerAfStatus":null,)"
    R"("appsflyerCostCentsUsd":null,"appsflyerAfCostValue":null,"appsflyerAfCostModel":null,)"
    R"("appsflyerAfAD":null,"appsflyerAdgroup":null,"adjustID":null,"adjustTrackerToken":null,)"
    R"("adjustNetwork":null,"adjustCampaign":null,"adjustAdGroup":null,"adjustCreative":null,)"
    R"("adjustCostType":null,"adjustCostAmount":null,"adjustCostCurrency":null,)"
    R"("appsflyerIsFirstLaunch":false,"appsflyerIsRetargeting":false,)";

std::string Golden(const std::string& uuid, const std::string& own) {
    std::string text = CommonGolden;
    // The search is case-sensitive, so it passes over the lower-case key `"uuid"` and finds the
    // four-letter placeholder in the value.
    text.replace(text.find("UUID"), 4, uuid);
    return text + own + "}";
}

// `make` is a function so that each message is built inside the loop, after the fixture has set
// the clock and account. `own` holds just the members that follow the common ones, without braces.
struct MessageCase {
    const char* name;
    std::function<std::unique_ptr<BaseZorvanLog>()> make;
    const char* event;
    const char* own;
};

// Several rows carry inputs chosen for an edge: an ad built with -2 must report `currentLevel` 0,
// a resource built with -5 must report `amount` 0, and a price of 1.5 appears both as the text
// "1.50" and as the number 1.5.
TEST_F(WireFormatTest, EachMessageClassWritesItsExactJson) {
    const std::vector<MessageCase> cases = {
        {"level", [] { return std::make_unique<ZLevelLog>(3, "normal", 1, 42, LevelStatus::Pass); },
         "z_sdk_level_data",
         R"("currentLevel$":3,"difficulty$":"normal","status$":"Pass","duration":42,"wave":1,)"
         R"("failCount":0,"playCount":0)"},
        {"ad", [] { return std::make_unique<ZAdLog>(AdType::Banner, "start_game", -2); },
         "z_sdk_ads_data",
         R"("type$":"Banner","adWhere$":"start_game","currentLevel":0,"adPrecision":"",)"
         R"("adCountry":"","adNetwork":"","adMediation":"","adRev":0.0,"typeCount":1,"adLtv":null)"},
        {"session", [] { return std::make_unique<ZSessionLog>("USER_TOTAL_TIME", 90, 0); },
         "z_sdk_session_data",
         R"("gameMode$":"USER_TOTAL_TIME","sessionId":1,"sessionTime":90,"currentLevel":0,)"
         R"("modeTotalTime":90)"},
        {"retention", [] { return std::make_unique<ZRetentionLog>(0); }, "z_sdk_retention_data",
         R"("day":0,"localDate":"2026-03-04")"},
        {"resource",
         [] { return std::make_unique<ZResourceLog>(FlowType::Sink, "hat", "hat", "gold", -5, 0); },
         "z_sdk_resource_data",
         R"("flowType$":"Sink","itemType$":"hat","currency$":"gold","itemId":"hat","amount":0,)"
         R"("currentLevel":0)"},
        {"funnel", [] { return std::make_unique<ZFunnelLog>("tutorial", "open", 0, 0); },
         "z_sdk_funnel_data",
         R"("funnelName$":"tutorial","funnelDay$":"2026-03-04","priority$":0,"action":"open",)"
         R"("currentLevel":0)"},
        {"property", [] { return std::make_unique<ZPropertyLog>("skin", "blue", 2, 0); },
         "z_sdk_property_data",
         R"("pName$":"skin","pValue$":"blue","priority":2,"currentLevel":0)"},
        {"inapp",
         [] { return std::make_unique<ZInAppLog>("gems", "EUR", 1.5, "t-1", "tok", "shop"); },
         "z_sdk_in_app_data",
         R"("productId$":"gems","where$":"shop","price":"1.50","currencyCode":"EUR",)"
         R"("localizedPrice":1.5,"isoCurrencyCode":"EUR","transactionId":"t-1",)"
         R"("purchaseToken":"tok","currentLevel":0,"inAppLtv":0.0,"maxInApp":0.0,)"
         R"("ltvIsoCurrencyCode":"unknown")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto message = c.make();
        EXPECT_EQ(message->Event(), c.event);
        // The identifier differs from message to message, so it is read back from the message.
        // Everything else, including member order and number formatting, is compared as plain
        // text.
        EXPECT_EQ(message->DataText(), Golden(message->uuid, c.own));
    }
}

// Actions form a chain: each message names the action before it and the seconds since then. The
// order of construction therefore matters, and the 30 s advance between the two is what `aTime`
// reports.
TEST_F(WireFormatTest, ActionMessageCarriesTheSessionAndTheStepBetweenActions) {
    ZActionLog first("OpenShop");
    launch_.rt().wallClock().AdvanceSeconds(30);
    ZActionLog second("CloseShop");
    // Parsed instead of compared as text, so this test checks values and not the order of members.
    const auto json = nlohmann::json::parse(second.DataText());
    EXPECT_EQ(json["aFrom$"], "OpenShop");
    EXPECT_EQ(json["aTo$"], "CloseShop");
    EXPECT_EQ(json["aTime"], 30);
    EXPECT_EQ(json["sessionUid"], ZActionLog::SessionGuid());
    EXPECT_EQ(json["apiId"], 1);
    // The first action has no predecessor and reports `GameStart`. It is read after the second was
    // built, which shows that a later action does not alter an earlier message.
    EXPECT_EQ(nlohmann::json::parse(first.DataText())["aFrom$"], "GameStart");
}

TEST_F(WireFormatTest, EnvelopeAndBatchBodyAreExact) {
    ZRetentionLog message(0);
    const DataWrapper envelope(message);
    const std::string data = message.DataText();
    // `data` is a JSON string holding the message, not a nested object. Dumping the text as a JSON
    // value adds the quotes and escapes, so `{"day":0}` would become `"{\"day\":0}"`.
    EXPECT_EQ(envelope.ToJsonText(),
              R"({"data":)" + nlohmann::json(data).dump() +
                  R"(,"clientSendTime":1772600767890,"event":"z_sdk_retention_data",)"
                  R"("packageName":"","platform":"","URL":"http://dwh.test/event-log-v2"})");

    // Using the same envelope twice is enough to see the comma between entries, and that equal
    // entries are not merged.
    const BatchWrapper batch({&envelope, &envelope});
    // The batch is an array of strings, so each envelope is escaped once more and the message
    // inside it ends up escaped twice.
    const std::string one = nlohmann::json(envelope.ToJsonText()).dump();
    EXPECT_EQ(batch.ToJsonText(), "[" + one + "," + one + "]");
    EXPECT_EQ(BatchWrapper::URL(), "http://dwh.test/batch/event-log-v2");
}

TEST_F(WireFormatTest, SeededIdentifiersRepeatAndAreVersionFourText) {
    // Two generators with one seed must give the same sequence. `a` is then called again to show
    // that the sequence moves on and does not repeat its first value.
    auto a = Uuid::Seeded(42);
    auto b = Uuid::Seeded(42);
    const std::string first = a();
    EXPECT_EQ(first, b());
    EXPECT_NE(first, a());
    EXPECT_EQ(first.size(), 36u);
    // With groups of 8, 4, 4, 4 and 12 digits, index 14 is the first digit of the third group, the
    // version. Index 19, checked next, is the first digit of the fourth, whose top two bits are
    // fixed to 10, leaving 8, 9, a or b.
    EXPECT_EQ(first[14], '4');
    EXPECT_NE(std::string("89ab").find(first[19]), std::string::npos);
    Uuid::Use({});
    EXPECT_NE(Uuid::New(), Uuid::New());
    // Every digit in its place, the version and variant bits set over what the bits said.
    EXPECT_EQ(Uuid::Format(0x0123456789abcdefULL, 0xfedcba9876543210ULL),
              "01234567-89ab-4def-bedc-ba9876543210");
    // All zeros and all ones show that the fixed bits are both set and cleared: the variant digit
    // goes from 0000 to 1000 (8) here, and from 1111 to 1011 (b) in the next check.
    EXPECT_EQ(Uuid::Format(0, 0), "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(Uuid::Format(~0ULL, ~0ULL), "ffffffff-ffff-4fff-bfff-ffffffffffff");
}

}  // namespace

namespace {

using publisher_sdk::LogJson;

// The shortcut for plain text must write exactly what the general escaping writes.
TEST(MessageText, MatchesTheGeneralWritingForEveryKindOfMember) {
    // The rows cover what a shortcut could get wrong: characters that need escaping, control
    // characters, multi-byte text, the largest unsigned value, a whole double that must keep its
    // `.0`, nested values, and a key that itself needs escaping.
    const std::vector<std::pair<const char*, LogJson>> members = {
        {"plain", "normal"},
        {"empty", ""},
        {"quote", "say \"hi\""},
        {"backslash", "C:\\games"},
        {"controls", std::string("a\tb\nc\x01\x1f", 7)},
        {"delete", "\x7f"},
        {"utf8", "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93"},
        {"negative", -42},
        {"big", std::int64_t{1772600767890}},
        {"unsigned", std::uint64_t{18446744073709551615ull}},
        {"float", 2.5f},
        {"double", 0.1},
        {"whole double", 3.0},
        {"true", true},
        {"null", nullptr},
        {"nested", LogJson{{"b", 1}, {"a", "x\"y"}}},
        {"list", LogJson::array({1, "two", nullptr})},
        {"key \"quoted\"\n", 1},
    };
    // Each member is checked alone, so that a failure names it, and then all of them in one
    // object, which also covers the commas between members.
    LogJson all = LogJson::object();
    for (const auto& [name, value] : members) {
        LogJson one = LogJson::object();
        one[name] = value;
        EXPECT_EQ(publisher_sdk::LogText(one), one.dump()) << name;
        all[name] = value;
    }
    EXPECT_EQ(publisher_sdk::LogText(all), all.dump());
    EXPECT_EQ(publisher_sdk::LogText(LogJson::object()), "{}");
}

// Messages write their text straight, without the value: the bytes must be the value's.
TEST(MessageText, WritingStraightMatchesWritingTheValueForEveryKindOfMember) {
    using publisher_sdk::KeyMark;
    std::string text;
    LogJson value;
    publisher_sdk::LogWriter straight(text);
    publisher_sdk::LogWriter built(value);
    // Feeds one member to both writers, the first appending to `text` and the second filling
    // `value`. Any new kind of member should go through here, so that the two outputs stay
    // comparable.
    auto put = [&](const char* name, auto member, KeyMark mark) {
        publisher_sdk::Put(straight, name, member, mark);
        publisher_sdk::Put(built, name, member, mark);
    };
    put("plain", std::string("normal"), KeyMark::Sort);
    // A string literal arrives as a `const char*`, a different argument type from the
    // `std::string` above, so both ways of passing text are covered.
    put("literal", "say \"hi\"", KeyMark::Dist);
    put("controls", std::string("a\tb\x01"), KeyMark::All);
    put("utf8", std::string("\xc3\xa9t\xc3\xa9"), KeyMark::None);
    put("negative", -42, KeyMark::None);
    put("big", std::int64_t{1772600767890}, KeyMark::Sort);
    put("unsigned", std::uint64_t{18446744073709551615ull}, KeyMark::None);
    put("float", 2.5f, KeyMark::None);
    put("double", 0.1, KeyMark::None);
    put("flag", false, KeyMark::None);
    put("null", nullptr, KeyMark::None);
    put("optional", LogJson(), KeyMark::Sort);
    put("nested", LogJson{{"b", 1}, {"a", "x\"y"}}, KeyMark::None);
    put("key \"quoted\"", 1, KeyMark::Sort);
    // The straight writer has to be closed before its text is compared, as a complete object is
    // expected. The other side is rendered by `dump`.
    straight.Close();
    EXPECT_EQ(text, value.dump());
}

// The expected bytes are spelled out because `dump` in its default mode throws on invalid UTF-8
// and cannot serve as the reference here. The byte 0xff never occurs in UTF-8, and it becomes
// U+FFFD, encoded as ef bf bd, with the text around it kept.
TEST(MessageText, TextThatIsNotUtf8IsWrittenReplacedInsteadOfFailingTheMessage) {
    std::string text;
    publisher_sdk::LogWriter writer(text);
    publisher_sdk::Put(writer, "name", std::string("bad \xff end"));
    writer.Close();
    EXPECT_EQ(text, "{\"name\":\"bad \xef\xbf\xbd end\"}");
    // The same replacement is required when the text is written from a finished JSON value.
    EXPECT_EQ(publisher_sdk::LogText(LogJson{{"name", "\xff"}}), "{\"name\":\"\xef\xbf\xbd\"}");
}

}  // namespace

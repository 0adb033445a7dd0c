/*
 * Checks that a JSON script sets the behaviour of the simulated analytics, remote configuration
 * and consent services. The tests apply the JSON from a file or an already parsed value, then read
 * the result back from the services' script(). A bad entry is skipped with an error line while the
 * remaining entries still apply. A file that cannot be read or parsed, or a root that is not an
 * object, makes the call return false.
 */
#include <gtest/gtest.h>

#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/consent/ConsentService.h"
#include "platform/remote_config/RemoteConfigService.h"
#include "services/simulated/VendorScript.h"

namespace {

using services::VendorScript;

TEST(VendorScriptTest, AFileScriptsEveryVendor) {
    engine::testing::TestRuntime rt;
    engine::testing::ScratchFolder folder("vendor-script");
    const auto file = folder.Path() / "vendors.json";
    engine::testing::ScratchFolder::Write(file, R"({
        "analytics": {"dependencyStatus": "UnavailableUpdating", "dependencyLatency": 0.5},
        "remoteConfig": {"fetch": "failure", "latency": 1.5, "fetchTimeMs": 1767225600000,
                         "values": {"interval_inter_ad": 45, "is_enable_ump": true,
                                    "level_design_order": "1,2"}},
        "consent": {"required": false, "updateError": {"code": 1, "message": "offline"},
                    "canRequestAds": false, "additionalConsent": "2~2878~dv.",
                    "updateLatency": 0.3, "formLatency": 2}})");
    // Asserted, because the comparisons below mean nothing if the file was not applied.
    ASSERT_TRUE(VendorScript::ApplyFile(file));

    const auto analytics = platform::AnalyticsService::Get().script();
    EXPECT_EQ(analytics.dependencyStatus, platform::DependencyStatus::UnavailableUpdating);
    // The latencies compared here, 0.5, 1.5 and 2, have exact binary forms, so plain equality is
    // enough.
    EXPECT_EQ(analytics.dependencyLatency, 0.5);
    const auto remote = platform::RemoteConfigService::Get().script();
    EXPECT_EQ(remote.fetchOutcome, platform::FetchOutcome::Failure);
    EXPECT_EQ(remote.fetchLatency, 1.5);
    // Too large for 32 bits, so this also fails if the time is narrowed on its way through.
    EXPECT_EQ(remote.fetchTimeMs, 1767225600000);
    // Server values are kept as text whatever their JSON type: the number 45 becomes "45" and the
    // boolean true becomes "true". The outer parentheses stop the macro from splitting the
    // initialiser at its commas.
    EXPECT_EQ(remote.serverValues,
              (std::map<std::string, std::string>{{"interval_inter_ad", "45"},
                                                  {"is_enable_ump", "true"},
                                                  {"level_design_order", "1,2"}}));
    const auto consent = platform::ConsentService::Get().script();
    // The script says "required": false, and this boolean is turned into a consent status.
    EXPECT_EQ(consent.statusAfterUpdate, platform::ConsentStatus::NotRequired);
    EXPECT_EQ(consent.updateError, (platform::FormError{1, "offline"}));
    EXPECT_FALSE(consent.canRequestAds);
    EXPECT_EQ(consent.additionalConsent, "2~2878~dv.");
    EXPECT_EQ(consent.formLatency, 2);
}

// Only a root that is not an object makes Apply return false. A wrong value, an unknown vendor or
// a section of the wrong type is logged, and the call still returns true.
TEST(VendorScriptTest, BadInputIsSkippedWithAnErrorLineAndTheRestStillApplies) {
    struct Case {
        const char* json;
        bool applied;
        const char* logged;
    };
    const Case cases[] = {
        {R"([1, 2])", false, "not a JSON object"},
        {R"({"analytics": {"dependencyStatus": "Sometimes"}, "consent": {"formLatency": 4}})", true,
         "analytics.dependencyStatus names no known value"},
        {R"({"remoteConfig": {"latency": "slow", "fetch": "incomplete"}})", true,
         "remoteConfig.latency has the wrong type"},
        {R"({"ads": {}})", true, "ads is no simulated vendor"},
        {R"({"consent": 3})", true, "consent is not an object"},
    };
    for (const Case& c : cases) {
        // A new runtime for each row keeps one script's settings out of the next row.
        engine::testing::TestRuntime rt;
        engine::LogCapture log;
        EXPECT_EQ(VendorScript::Apply(nlohmann::json::parse(c.json)), c.applied) << c.json;
        EXPECT_TRUE(log.Contains(c.logged)) << c.json;
    }
    // Applies two rows again to see what survives a bad entry. Row 1 has its fault in another
    // section, row 2 in the same section as the value checked. Both are picked by position, so a
    // row inserted above them shifts these indexes.
    engine::testing::TestRuntime rt;
    VendorScript::Apply(nlohmann::json::parse(cases[1].json));
    EXPECT_EQ(platform::ConsentService::Get().script().formLatency, 4) << "the rest applies";
    VendorScript::Apply(nlohmann::json::parse(cases[2].json));
    EXPECT_EQ(platform::RemoteConfigService::Get().script().fetchOutcome,
              platform::FetchOutcome::Incomplete);
}

TEST(VendorScriptTest, AMissingOrBrokenFileLeavesTheVendorsUnscripted) {
    engine::testing::TestRuntime rt;
    engine::testing::ScratchFolder folder("vendor-script");
    // The text ends right after the colon, so the file can be read but not parsed. absent.json is
    // never written, which gives the other message.
    engine::testing::ScratchFolder::Write(folder.Path() / "broken.json", "{\"analytics\": ");
    engine::LogCapture log;
    EXPECT_FALSE(VendorScript::ApplyFile(folder.Path() / "absent.json"));
    EXPECT_FALSE(VendorScript::ApplyFile(folder.Path() / "broken.json"));
    EXPECT_TRUE(log.Contains("cannot read"));
    EXPECT_TRUE(log.Contains("is not JSON"));
    EXPECT_EQ(platform::AnalyticsService::Get().script().dependencyStatus,
              platform::DependencyStatus::Available);
}

}  // namespace

namespace {

TEST(VendorScriptTest, TheShippedExampleScriptsApplyCleanly) {
    // MIXSIP_SOURCE_DIR has to be defined by the build as the root of the source tree.
    const auto folder = std::filesystem::path(MIXSIP_SOURCE_DIR) / "services/simulated/scripts";
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        engine::testing::TestRuntime rt;
        engine::LogCapture log;
        EXPECT_TRUE(VendorScript::ApplyFile(entry.path())) << entry.path();
        // A true return does not rule out bad entries, as the table of bad input shows, so the log
        // is searched as well.
        EXPECT_FALSE(log.Contains("skipped")) << entry.path();
        ++found;
    }
    // Without this lower bound an empty folder would pass with nothing checked.
    EXPECT_GE(found, 2);
}

}  // namespace

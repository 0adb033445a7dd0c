// ctest-label: threads
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/remote_config/RemoteConfigService.h"
#include "tests/platform/VendorTestSupport.h"

namespace {

using platform::ConfigValue;
using platform::FetchOutcome;
using platform::LastFetchStatus;
using platform::RemoteConfigService;
using platform::ValueSource;

TEST(ConfigValueTest, TextsConvertAsTheVendorConvertsThemAndOthersRaise) {
    // An empty optional means the conversion must throw. The same text can suit one type and not
    // another: "1" is a boolean, a whole number and a double, while "45" is not a boolean.
    struct Case {
        const char* text;
        std::optional<bool> boolean;
        std::optional<int64_t> whole;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"true", true, std::nullopt, std::nullopt},
        {"Off", false, std::nullopt, std::nullopt},
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"45", std::nullopt, 45, 45.0},
        {"-3", std::nullopt, -3, -3.0},
        {"2.5", std::nullopt, std::nullopt, 2.5},
        {"soon", std::nullopt, std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {" 7", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const ConfigValue value(c.text, ValueSource::RemoteValue);
        EXPECT_EQ(value.StringValue(), c.text);
        if (c.boolean) {
            EXPECT_EQ(value.BooleanValue(), *c.boolean) << c.text;
        } else {
            EXPECT_THROW(value.BooleanValue(), platform::FormatException) << c.text;
        }
        if (c.whole) {
            // A whole number must use up the entire text. "2.5" is not cut down to 2, "12abc" does
            // not give 12, and the leading space in " 7" is refused.
            EXPECT_EQ(value.LongValue(), *c.whole) << c.text;
        } else {
            EXPECT_THROW(value.LongValue(), platform::FormatException) << c.text;
        }
        if (c.number) {
            EXPECT_DOUBLE_EQ(value.DoubleValue(), *c.number) << c.text;
        } else {
            EXPECT_THROW(value.DoubleValue(), platform::FormatException) << c.text;
        }
    }
    // A value built without any text converts to false and zero instead of throwing.
    const ConfigValue none;
    EXPECT_FALSE(none.BooleanValue());
    EXPECT_EQ(none.LongValue(), 0);
    EXPECT_EQ(none.StringValue(), "");
}

// Runs a fetch and then an activation for each outcome. Only a successful fetch replaces the
// default of "20" with the fetched "45".
TEST(RemoteConfigServiceTest, FetchOutcomesDecideWhatActivationMakesActive) {
    struct Case {
        FetchOutcome outcome;
        // The flag passed to the callback says that the fetch finished, not that it succeeded, so
        // a failure also gives true. Success has to be read from lastFetchStatus.
        bool completed;
        LastFetchStatus status;
        const char* activeValue;  // of "interval_inter_ad" after activation
        ValueSource source;
    };
    const Case cases[] = {
        {FetchOutcome::Success, true, LastFetchStatus::Success, "45", ValueSource::RemoteValue},
        {FetchOutcome::Failure, true, LastFetchStatus::Failure, "20", ValueSource::DefaultValue},
        {FetchOutcome::Incomplete, false, LastFetchStatus::Pending, "20",
         ValueSource::DefaultValue},
    };
    for (const Case& c : cases) {
        vendor_test::VendorRuntime vendors;
        auto& service = RemoteConfigService::Get();
        service.SetScript({{{"interval_inter_ad", "45"}}, c.outcome, 1.0, 1767225660000});
        service.SetDefaultsAsync({{"interval_inter_ad", "20"}}, {});
        // Stays empty until the callback runs, which separates no answer yet from an answer of
        // false.
        std::optional<bool> completed;
        service.FetchAsync(0, [&completed](bool done) { completed = done; });
        vendors.Advance(0.9);
        EXPECT_FALSE(completed) << "answers after its latency";
        // The scripted latency is 1.0 s. At 0.9 s nothing has arrived, and at 1.1 s the answer is
        // there.
        vendors.Advance(0.2);
        ASSERT_TRUE(completed);
        EXPECT_EQ(*completed, c.completed);
        EXPECT_EQ(service.Info().lastFetchStatus, c.status);
        service.ActivateAsync({});
        // Activation finishes on the vendor worker, so the values below may be read only after
        // that worker is idle.
        platform::VendorWorker::Get().WaitIdle();
        EXPECT_EQ(service.GetValue("interval_inter_ad").StringValue(), c.activeValue);
        EXPECT_EQ(service.GetValue("interval_inter_ad").Source(), c.source);
        // A key with neither a fetched value nor a default still returns a value, marked as
        // static.
        EXPECT_EQ(service.GetValue("unknown").Source(), ValueSource::StaticValue);
        // The service keeps the cache expiration given to FetchAsync, here zero.
        EXPECT_EQ(service.LastCacheExpiration(), 0);
    }
}

TEST(RemoteConfigServiceTest, ASuccessfulFetchReportsItsFetchTime) {
    vendor_test::VendorRuntime vendors;
    auto& service = RemoteConfigService::Get();
    service.FetchAsync(0, {});
    vendors.Step();
    // The fetch time is taken from the runtime's own wall clock, which the test controls by
    // stepping, so an exact comparison works.
    EXPECT_EQ(service.Info().fetchTimeMs, vendors.rt.wallClock().UtcMilliseconds());
}

}  // namespace

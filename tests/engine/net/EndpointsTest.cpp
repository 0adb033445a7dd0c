/*
 * Checks how a service name is turned into a host and then into a full URL. A lookup tries an
 * override set in code, then an environment variable, then a JSON file, and gives an empty string
 * if none has the name. The fixture clears all three sources around each test, because environment
 * variables outlive a test and would change the next one's result. Parameterised suites cover
 * source order, broken files and slash joining, while single tests cover re-reading, trimming and
 * what is lost with the runtime.
 */
#include "engine/net/Endpoints.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using testing::ScratchFolder;

class EndpointsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // Runs before and after each test. SetUp comes after the members are built and TearDown before
    // they are destroyed, so rt_ normally exists when the overrides and the file choice are
    // cleared. A test that uses a further variable must add it to this list.
    static void Reset() {
        Endpoints::ClearOverrides();
        Endpoints::SetConfigFile({});
        ::unsetenv("MIXSIP_ENDPOINTS_FILE");
        ::unsetenv("MIXSIP_HOST_ANALYTICS");
        ::unsetenv("MIXSIP_HOST_REMOTE_CONFIG_V2");
    }

    // A second call with the same name overwrites the first file, so a test that needs two files
    // at once must pass different names.
    std::filesystem::path ConfigFile(const std::string& json, const std::string& name = "e.json") {
        const auto file = folder_ / name;
        ScratchFolder::Write(file, json);
        return file;
    }

    // Held by pointer so that a test can destroy the runtime and start another one halfway
    // through.
    std::unique_ptr<testing::TestRuntime> rt_ = std::make_unique<testing::TestRuntime>();
    ScratchFolder folder_;
};

struct OrderCase {
    // Becomes the last part of the test's name, so it must be unique within its list and hold only
    // letters, digits and underscores.
    const char* name;
    bool override;
    bool environment;
    bool file;
    const char* expected;
    // GoogleTest finds this through the argument's type. Without it, a failing case would be
    // printed as the raw bytes of the struct, pointers included.
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class EndpointsOrderTest : public EndpointsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EndpointsOrderTest, OverrideThenEnvironmentThenFile) {
    const OrderCase& c = GetParam();
    if (c.override) Endpoints::SetOverride("analytics", "https://override.test");
    if (c.environment) ::setenv("MIXSIP_HOST_ANALYTICS", "https://env.test", 1);
    if (c.file) {
        Endpoints::SetConfigFile(ConfigFile(R"({"hosts": {"analytics": "https://file.test"}})"));
    }
    EXPECT_EQ(Endpoints::Host("analytics"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, EndpointsOrderTest,
    ::testing::Values(OrderCase{"All", true, true, true, "https://override.test"},
                      OrderCase{"EnvironmentAndFile", false, true, true, "https://env.test"},
                      OrderCase{"FileOnly", false, false, true, "https://file.test"},
                      OrderCase{"OverrideOnly", true, false, false, "https://override.test"},
                      OrderCase{"Nothing", false, false, false, ""}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(EndpointsTest, EnvironmentNameIsUpperCasedWithUnderscores) {
    EXPECT_EQ(Endpoints::EnvironmentVariable("remote-config.v2"), "MIXSIP_HOST_REMOTE_CONFIG_V2");
    ::setenv("MIXSIP_HOST_REMOTE_CONFIG_V2", "  https://cfg.test\n", 1);
    EXPECT_EQ(Endpoints::Host("remote-config.v2"), "https://cfg.test");
}

// An empty variable counts as not set, so the file's host is used. An empty override counts as a
// value and hides the file, which gives code a way to switch a service off.
TEST_F(EndpointsTest, EmptyEnvironmentFallsThroughButEmptyOverrideSwitchesOff) {
    Endpoints::SetConfigFile(ConfigFile(R"({"hosts": {"analytics": "https://file.test"}})"));
    ::setenv("MIXSIP_HOST_ANALYTICS", "", 1);
    EXPECT_EQ(Endpoints::Host("analytics"), "https://file.test");
    Endpoints::SetOverride("analytics", "");
    EXPECT_EQ(Endpoints::Host("analytics"), "");
    // Clearing removes the empty override itself, so the lookup reaches the file again.
    Endpoints::ClearOverrides();
    EXPECT_EQ(Endpoints::Host("analytics"), "https://file.test");
}

// The path in the variable is used as long as no file was set in code. The two files carry
// different hosts, so the second lookup also shows that content from the first file is not kept.
TEST_F(EndpointsTest, ConfigFileComesFromEnvironmentUnlessSetInCode) {
    ::setenv(
        "MIXSIP_ENDPOINTS_FILE",
        ConfigFile(R"({"hosts": {"analytics": "https://from-env-file.test"}})", "a.json").c_str(),
        1);
    EXPECT_EQ(Endpoints::Host("analytics"), "https://from-env-file.test");
    Endpoints::SetConfigFile(
        ConfigFile(R"({"hosts": {"analytics": "https://from-code.test"}})", "b.json"));
    EXPECT_EQ(Endpoints::Host("analytics"), "https://from-code.test");
}

TEST_F(EndpointsTest, SettingTheConfigFileAgainRereadsIt) {
    const auto file = ConfigFile(R"({"hosts": {"analytics": "https://one.test"}})");
    Endpoints::SetConfigFile(file);
    EXPECT_EQ(Endpoints::Host("analytics"), "https://one.test");
    // The path stays the same and only the content changes, so setting an equal path must not be
    // skipped as no change.
    ScratchFolder::Write(file, R"({"hosts": {"analytics": "https://two.test"}})");
    Endpoints::SetConfigFile(file);
    EXPECT_EQ(Endpoints::Host("analytics"), "https://two.test");
}

TEST_F(EndpointsTest, OverridesAndTheFileChoiceBelongToTheRuntime) {
    ::setenv("MIXSIP_HOST_ANALYTICS", "https://env.test", 1);
    Endpoints::SetOverride("analytics", "https://override.test");
    Endpoints::SetConfigFile(ConfigFile(R"({"hosts": {"config": "https://file.test"}})"));
    // Destroying the runtime drops the override and the file choice. The environment variable
    // belongs to the process and stays readable.
    rt_.reset();
    {
        // Without a runtime there is nothing to keep a change in.
        LogCapture log;
        Endpoints::SetOverride("analytics", "https://lost.test");
        EXPECT_TRUE(log.Contains("no runtime"));
        EXPECT_EQ(Endpoints::Host("analytics"), "https://env.test");
    }
    rt_ = std::make_unique<testing::TestRuntime>();
    EXPECT_EQ(Endpoints::Host("analytics"), "https://env.test");
    // The first file held a host for config. An empty answer here shows that the new runtime did
    // not take over the old file choice.
    EXPECT_EQ(Endpoints::Host("config"), "");
}

struct MalformedCase {
    const char* name;
    const char* content;  // nullptr: the file does not exist
    const char* expectedWarning;
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class EndpointsMalformedTest : public EndpointsTest,
                               public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(EndpointsMalformedTest, WarnsOnceAndCountsAsEmpty) {
    const MalformedCase& c = GetParam();
    // A null content stands for a file that is not there, while an empty string creates a file of
    // zero bytes. The two give different warnings: "cannot be read" and "not valid JSON".
    const auto file = c.content ? ConfigFile(c.content) : folder_ / "absent.json";
    LogCapture log;
    Endpoints::SetConfigFile(file);
    EXPECT_EQ(Endpoints::Host("analytics"), "");
    EXPECT_EQ(Endpoints::Host("config"), "");
    EXPECT_EQ(Endpoints::Url("analytics", "v1/events"), "");
    // Three lookups have gone through the bad file by now, yet there is one log line, so the
    // failure is remembered instead of being reported on each lookup.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find(c.expectedWarning), std::string::npos)
        << log.Lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, EndpointsMalformedTest,
    ::testing::Values(MalformedCase{"NotJson", R"({"hosts": {"analytics": )", "not valid JSON"},
                      MalformedCase{"Empty", "", "not valid JSON"},
                      MalformedCase{"Array", R"(["https://a.test"])", "no \"hosts\" object"},
                      MalformedCase{"HostsNotObject", R"({"hosts": "https://a.test"})",
                                    "no \"hosts\" object"},
                      MalformedCase{"Missing", nullptr, "cannot be read"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A number in place of a host makes that one name unset. It must not discard the rest of the file,
// so config still resolves, and the single warning names the entry that was skipped.
TEST_F(EndpointsTest, NonStringHostIsSkippedOthersKept) {
    LogCapture log;
    Endpoints::SetConfigFile(
        ConfigFile(R"({"hosts": {"analytics": 42, "config": "https://cfg.test"}})"));
    EXPECT_EQ(Endpoints::Host("analytics"), "");
    EXPECT_EQ(Endpoints::Host("config"), "https://cfg.test");
    EXPECT_EQ(log.Count("analytics"), 1u);
}

struct UrlCase {
    const char* name;
    const char* host;
    const char* path;
    const char* expected;
    friend void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }
};

class EndpointsUrlTest : public EndpointsTest, public ::testing::WithParamInterface<UrlCase> {};

// Slashes at the end of the host and at the start of the path are dropped before one is put
// between them, however many there are. An empty path adds no slash, and an empty host gives an
// empty URL instead of a bare path.
TEST_P(EndpointsUrlTest, JoinsWithExactlyOneSlash) {
    const UrlCase& c = GetParam();
    Endpoints::SetOverride("analytics", c.host);
    EXPECT_EQ(Endpoints::Url("analytics", c.path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Joins, EndpointsUrlTest,
    ::testing::Values(
        UrlCase{"Plain", "https://a.test", "v1/events", "https://a.test/v1/events"},
        UrlCase{"HostSlash", "https://a.test/", "v1/events", "https://a.test/v1/events"},
        UrlCase{"ManySlashes", "https://a.test//", "//v1/events", "https://a.test/v1/events"},
        UrlCase{"PathSlash", "https://a.test", "/v1/events", "https://a.test/v1/events"},
        UrlCase{"HostWithPath", "https://a.test/api", "v1", "https://a.test/api/v1"},
        UrlCase{"EmptyPath", "https://a.test", "", "https://a.test"},
        UrlCase{"UnsetHost", "", "v1/events", ""}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace engine

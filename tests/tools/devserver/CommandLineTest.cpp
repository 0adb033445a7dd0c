/*
 * Feeds argument lists to the command line parser and checks the resulting settings or the error
 * text. A problem is reported through the error string, which stays empty on success, so the tests
 * look there and expect no exception.
 */
#include "tools/devserver/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tools::devserver {
namespace {

TEST(DevServerCommandLine, TakesEveryOption) {
    const CommandLine parsed = ParseCommandLine(
        {"--port", "8123", "--record", "out/rec.jsonl", "--endpoints-file", "ep.json", "--quiet"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.config.port, 8123);
    EXPECT_EQ(parsed.config.recordFile, "out/rec.jsonl");
    EXPECT_EQ(parsed.config.endpointsFile, "ep.json");
    EXPECT_TRUE(parsed.quiet);
    EXPECT_FALSE(parsed.help);

    // An empty list is valid input and yields the defaults.
    const CommandLine none = ParseCommandLine({});
    EXPECT_EQ(none.error, "");
    EXPECT_EQ(none.config.port, 0);
    EXPECT_TRUE(none.config.recordFile.empty());
    EXPECT_TRUE(ParseCommandLine({"--help"}).help);
}

struct RefusedCase {
    std::vector<std::string> arguments;
    const char* error;
    // Lets googletest label a case by its expected error instead of dumping the object's bytes.
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.error; }
};

class DevServerCommandLineRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DevServerCommandLineRefused, NamesTheProblem) {
    const CommandLine parsed = ParseCommandLine(GetParam().arguments);
    EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
}

// 80x starts with a usable number and must still be refused as a whole. 70000 is above 65535, the
// highest port there is, and -1 is below the range.
INSTANTIATE_TEST_SUITE_P(DevServer, DevServerCommandLineRefused,
                         ::testing::Values(RefusedCase{{"--verbose"}, "unknown option --verbose"},
                                           RefusedCase{{"--record"}, "--record needs a value"},
                                           RefusedCase{{"--port", "80x"}, "not 80x"},
                                           RefusedCase{{"--port", "70000"}, "not 70000"},
                                           RefusedCase{{"--port", "-1"}, "not -1"}));

}  // namespace
}  // namespace tools::devserver

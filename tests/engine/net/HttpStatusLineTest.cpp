// ctest-label: threads
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/net/HttpClient.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/engine/net/RawHttpResponder.h"

namespace engine {
namespace {

struct StatusLineCase {
    const char* name;
    const char* statusLine;
    long status;
    const char* expectedName;
    friend void PrintTo(const StatusLineCase& c, std::ostream* os) { *os << c.name; }
};

// The leading :: reaches GoogleTest's namespace. Inside engine, a bare testing:: means
// engine::testing, where the local test servers live.
class HttpStatusLineTest : public ::testing::TestWithParam<StatusLineCase> {};

TEST_P(HttpStatusLineTest, ReasonComesFromStatusLineElseStandardName) {
    const StatusLineCase& c = GetParam();
    // The body "no lemons" is exactly the 9 bytes that Content-Length promises, so the client
    // receives a complete reply and judges it by status alone.
    testing::RawHttpResponder server(std::string(c.statusLine) +
                                     "\r\nContent-Length: 9\r\nConnection: close\r\n\r\nno lemons");
    const HttpResponse response = HttpClient().Get(testing::LocalUrl(server.Port(), "/order"));
    EXPECT_FALSE(response.Ok);
    EXPECT_EQ(response.Status, c.status);
    EXPECT_EQ(response.StatusText, c.expectedName);
    // The NoReason case, for example, looks for "503 Service Unavailable: no lemons". Searching
    // instead of comparing leaves the client free to put other text around it.
    const std::string expected = std::to_string(c.status) + " " + c.expectedName + ": no lemons";
    EXPECT_NE(response.Error.find(expected), std::string::npos) << response.Error;
}

// NoReason ends right after the code, while BlankReason keeps the separating space with nothing
// behind it. Both must fall back to the standard name.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HttpStatusLineTest,
    ::testing::Values(StatusLineCase{"CustomReason", "HTTP/1.1 418 Out Of Lemons", 418,
                                     "Out Of Lemons"},
                      StatusLineCase{"ReasonDifferentFromStandard", "HTTP/1.1 503 Kitchen Closed",
                                     503, "Kitchen Closed"},
                      StatusLineCase{"NoReason", "HTTP/1.1 503", 503, "Service Unavailable"},
                      StatusLineCase{"BlankReason", "HTTP/1.1 404 ", 404, "Not Found"},
                      StatusLineCase{"Http10NoReason", "HTTP/1.0 502", 502, "Bad Gateway"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// With neither a reason on the line nor a standard name for 599, the message falls back to "HTTP
// 599" followed by the body.
TEST(HttpStatusLineTest, UnknownCodeWithoutReasonStillReportsCode) {
    testing::RawHttpResponder server(
        "HTTP/1.1 599\r\nContent-Length: 4\r\nConnection: close\r\n\r\nodd!");
    const HttpResponse response = HttpClient().Get(testing::LocalUrl(server.Port(), "/"));
    EXPECT_FALSE(response.Ok);
    EXPECT_EQ(response.Status, 599);
    EXPECT_NE(response.Error.find("HTTP 599: odd!"), std::string::npos) << response.Error;
}

// The header promises 1000 bytes but the connection closes after 13. The client must then drop the
// 200 it has already read and report status 0 with an error text.
TEST(HttpStatusLineTest, ReplyCutShortIsATransportFailure) {
    testing::RawHttpResponder server(
        "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly a little");
    const HttpResponse response = HttpClient().Get(testing::LocalUrl(server.Port(), "/"));
    EXPECT_FALSE(response.Ok);
    EXPECT_EQ(response.Status, 0);
    EXPECT_FALSE(response.Error.empty());
}

}  // namespace
}  // namespace engine

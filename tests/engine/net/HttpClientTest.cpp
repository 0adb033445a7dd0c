// ctest-label: threads
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace engine {
namespace {

using testing::ClosedPort;
using testing::LocalUrl;

// Endpoints::Url returns an empty string for a service without a host, so callers can pass its
// result straight in. Each kind of request must then fail with an ordinary response and status 0,
// not with an exception.
TEST(HttpClientTest, EmptyUrlBehavesLikeAMissingNetwork) {
    HttpClient client;
    const std::vector<HttpResponse> responses = {
        client.Get(""),
        client.PostJson("", "{}"),
        client.Download("", std::filesystem::temp_directory_path() / "never", {}),
    };
    for (const auto& response : responses) {
        EXPECT_FALSE(response.Ok);
        EXPECT_EQ(response.Status, 0);
        EXPECT_EQ(response.Error, "no host configured");
    }
}

// Status 0 means that no HTTP reply arrived. It lets callers tell a dead connection from a server
// that answered with an error such as 404.
TEST(HttpClientTest, ClosedPortIsATransportFailure) {
    const HttpResponse response = HttpClient().Get(LocalUrl(ClosedPort(), "/menu"));
    EXPECT_FALSE(response.Ok);
    EXPECT_EQ(response.Status, 0);
    EXPECT_NE(response.Error.find("could not connect"), std::string::npos) << response.Error;
}

// Starts a real HTTP server for each test, with routes that echo, fail, stall or redirect. Routes
// are registered before Start, so a request cannot arrive ahead of its handler.
class HttpClientServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server_.Routes();
        routes.Get("/menu", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Drink", "mojito");
            res.set_content("[\"lemonade\",\"cola\"]", "application/json");
        });
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // These headers report back what reached the server. A request header that was not
            // received reads as an empty string, so the reply still carries the key and the tests
            // can look it up with at().
            res.set_header("X-Received-Content-Type", req.get_header_value("Content-Type"));
            res.set_header("X-Received-Api-Key", req.get_header_value("X-Api-Key"));
            res.set_header("X-Received-Injected", req.get_header_value("X-Injected"));
            res.set_content(req.body, "application/json");
        });
        routes.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The status comes from the path and the body from the query: /status/404?body=x
            // answers 404 with the text x.
            res.status = std::stoi(req.matches[1]);
            res.set_content(req.get_param_value("body"), "text/plain");
        });
        routes.Get("/big-error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content(std::string(10000, 'x'), "text/plain");
        });
        routes.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Waits for the end of the test or for 10 seconds, whichever comes first, so a client
            // that ignores its time limit still gets an answer and the test fails instead of
            // hanging.
            release_.wait_for(std::chrono::seconds(10));
            res.set_content("too late", "text/plain");
        });
        routes.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // Counts down by one for each redirect: /hop/3 leads to /hop/2, /hop/1 and /hop/0,
            // which answers.
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect("/hop/" + std::to_string(left - 1));
            }
        });
        routes.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop");
        });
        server_.Start();
    }
    void TearDown() override {
        // Wakes a handler that still waits in /stall, so that it returns now and not after its 10
        // seconds. This has to come before the server is stopped.
        releaseHandlers_.set_value();
        server_.Stop();
    }

    testing::LocalHttpServer server_;
    std::promise<void> releaseHandlers_;
    // Must stay below the promise, since members are built in order of declaration and this one is
    // made from it. It is a shared future because more than one handler may wait on it.
    std::shared_future<void> release_ = releaseHandlers_.get_future().share();
};

TEST_F(HttpClientServerTest, GetReturnsBodyStatusAndHeaders) {
    const HttpResponse response = HttpClient::Shared().Get(server_.Url("/menu"));
    EXPECT_TRUE(response.Ok) << response.Error;
    EXPECT_EQ(response.Status, 200);
    EXPECT_EQ(response.StatusText, "OK");
    EXPECT_EQ(response.Body, "[\"lemonade\",\"cola\"]");
    EXPECT_TRUE(response.Error.empty());
    // The server sent X-Drink. Header names are stored in lower case, so a lookup must use that
    // form.
    EXPECT_EQ(response.Headers.at("x-drink"), "mojito");
}

TEST_F(HttpClientServerTest, PostJsonDeliversBodyContentTypeAndHeaders) {
    const std::string json = R"({"drink":"mojito","ice":3})";
    HttpOptions options;
    options.Headers = {{"X-Api-Key", "k-123"}};
    const HttpResponse response =
        HttpClient::Shared().PostJson(server_.Url("/echo"), json, options);
    ASSERT_TRUE(response.Ok) << response.Error;
    EXPECT_EQ(response.Body, json);
    EXPECT_EQ(response.Headers.at("x-received-content-type"), "application/json");
    EXPECT_EQ(response.Headers.at("x-received-api-key"), "k-123");
}

// The body is 300010 bytes long, and the exact comparison catches a lost tail as well as a damaged
// middle.
TEST_F(HttpClientServerTest, LargePostArrivesWhole) {
    const std::string json = "{\"pad\":\"" + std::string(300000, 'p') + "\"}";
    const HttpResponse response = HttpClient::Shared().PostJson(server_.Url("/echo"), json);
    ASSERT_TRUE(response.Ok) << response.Error;
    EXPECT_EQ(response.Body, json);
}

TEST_F(HttpClientServerTest, HeaderWithLineBreakIsDroppedNotInjected) {
    LogCapture log;
    HttpOptions options;
    // Sent as it stands, this value would end its own line and add a second header called
    // X-Injected.
    options.Headers = {{"X-Api-Key", "k\r\nX-Injected: yes"}};
    const HttpResponse response =
        HttpClient::Shared().PostJson(server_.Url("/echo"), "{}", options);
    ASSERT_TRUE(response.Ok) << response.Error;
    // Both echoed values are empty: the client drops the whole header and does not send the part
    // before the line break. The request itself still goes out.
    EXPECT_EQ(response.Headers.at("x-received-injected"), "");
    EXPECT_EQ(response.Headers.at("x-received-api-key"), "");
    EXPECT_TRUE(log.Contains("malformed request header"));
}

struct StatusCase {
    int status;
    const char* body;
    const char* expectedName;
    friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.status; }
};

class HttpClientStatusTest : public HttpClientServerTest,
                             public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpClientStatusTest, NonSuccessNamesStatusAndCarriesBody) {
    const StatusCase& c = GetParam();
    // The body goes into the query without any escaping, so the cases may only use characters that
    // are allowed there, such as letters and dashes.
    const std::string url = server_.Url("/status/" + std::to_string(c.status) + "?body=" + c.body);
    const HttpResponse response = HttpClient::Shared().Get(url);
    EXPECT_FALSE(response.Ok);
    EXPECT_EQ(response.Status, c.status);
    EXPECT_EQ(response.StatusText, c.expectedName);
    EXPECT_EQ(response.Body, c.body);
    // The error text must hold code, name and body, for example "404 Not Found" and
    // "no-such-drink", so one log line is enough to see what happened.
    const std::string code = std::to_string(c.status) + " " + c.expectedName;
    EXPECT_NE(response.Error.find(code), std::string::npos) << response.Error;
    EXPECT_NE(response.Error.find(c.body), std::string::npos) << response.Error;
}

// The 302 reply carries no Location header, so there is nothing to follow and it comes back as a
// plain failure. Each status must be listed once, because it is also the test's name.
INSTANTIATE_TEST_SUITE_P(Statuses, HttpClientStatusTest,
                         ::testing::Values(StatusCase{404, "no-such-drink", "Not Found"},
                                           StatusCase{500, "mixer-jammed", "Internal Server Error"},
                                           StatusCase{429, "slow-down", "Too Many Requests"},
                                           StatusCase{302, "moved", "Found"}),
                         [](const auto& tc) { return std::to_string(tc.param.status); });

TEST_F(HttpClientServerTest, HugeErrorBodyIsCappedInErrorButKeptInBody) {
    const std::string body(10000, 'x');
    const HttpResponse response = HttpClient::Shared().Get(server_.Url("/big-error"));
    EXPECT_EQ(response.Body, body);
    // The reply has 10000 bytes. The error text takes only the start of it, which keeps log lines
    // short, while Body holds all of it for callers that need to parse it.
    EXPECT_LT(response.Error.size(), 4200u);
    EXPECT_NE(response.Error.find("503 Service Unavailable: xxxx"), std::string::npos);
}

TEST_F(HttpClientServerTest, SlowServerTimesOutWithStatusZero) {
    HttpOptions options;
    options.TimeoutSeconds = 0.3;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = HttpClient::Shared().Get(server_.Url("/stall"), options);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(response.Ok);
    EXPECT_EQ(response.Status, 0);
    EXPECT_NE(response.Error.find("timed out"), std::string::npos) << response.Error;
    // The handler would answer after 10 s: anything near that means the limit was ignored.
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST_F(HttpClientServerTest, UnusableTimeoutFallsBackToDefaultWithWarning) {
    // NaN is in the list because every ordering comparison with it is false, so a test such as
    // "less than or equal to zero" would let it through.
    for (const double bad : {0.0, -1.0, std::nan("")}) {
        LogCapture log;
        HttpOptions options;
        options.TimeoutSeconds = bad;
        const HttpResponse response = HttpClient::Shared().Get(server_.Url("/menu"), options);
        EXPECT_TRUE(response.Ok) << bad << ": " << response.Error;
        EXPECT_TRUE(log.Contains("time-out")) << bad;
    }
}

// Three redirects must be followed to the end. The loop points at itself, so only a limit on the
// number of redirects can end it, and that counts as a transport failure with status 0 although
// replies did arrive.
TEST_F(HttpClientServerTest, FollowsAFewRedirectsButNotALoop) {
    const HttpResponse followed = HttpClient::Shared().Get(server_.Url("/hop/3"));
    EXPECT_TRUE(followed.Ok) << followed.Error;
    EXPECT_EQ(followed.Body, "arrived");

    const HttpResponse looped = HttpClient::Shared().Get(server_.Url("/loop"));
    EXPECT_FALSE(looped.Ok);
    EXPECT_EQ(looped.Status, 0);
    EXPECT_NE(looped.Error.find("too many redirects"), std::string::npos) << looped.Error;
}

// Each body names its thread and its turn, such as {"thread":2,"n":7}, so all 80 are different and
// a reply handed to the wrong thread shows up as a mismatch.
TEST_F(HttpClientServerTest, ThreadsPostingAtOnceEachGetTheirOwnReply) {
    // More simultaneous connects than the test server's listen backlog (5) cost 1 s SYN retries.
    constexpr int kThreads = 4;
    constexpr int kPostsEach = 20;
    std::atomic<int> mismatches{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because the loop changes t while the threads are
        // running.
        threads.emplace_back([&, t] {
            for (int n = 0; n < kPostsEach; ++n) {
                const std::string json =
                    "{\"thread\":" + std::to_string(t) + ",\"n\":" + std::to_string(n) + "}";
                const HttpResponse r = HttpClient::Shared().PostJson(server_.Url("/echo"), json);
                if (!r.Ok) ++failures;
                if (r.Body != json) ++mismatches;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace engine

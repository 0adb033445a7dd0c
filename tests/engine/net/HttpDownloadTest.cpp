// ctest-label: threads
#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/testing/ScratchFolder.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/engine/net/LoopbackListener.h"

namespace engine {
namespace {

using testing::ScratchFolder;

// Neighbouring letters differ and the pattern repeats after 26 bytes: a, h, o, v, c and so on. The
// second 16 KiB chunk starts with c and not with a, so swapping it with the first would change the
// text.
std::string Recipe(std::size_t size) {
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('a' + (i * 7) % 26);
    return text;
}

class HttpDownloadTest : public ::testing::Test {
protected:
    static constexpr std::size_t kFileSize = 512 * 1024;
    static constexpr std::size_t kChunk = 16 * 1024;
    static constexpr std::size_t kPiece = 1024;
    // Twelve pieces of 1 KiB make 12288 bytes, the length announced by the slow route.
    static constexpr std::size_t kTrickled = 12 * kPiece;

    void SetUp() override {
        auto& routes = server_.Routes();
        routes.Get("/recipes.bin", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                content_.size(), "application/octet-stream",
                [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // The provider is called again with a new offset until the announced size has
                    // been sent. With at most 16 KiB a call, the 512 KiB file takes 32 calls.
                    sink.write(content_.data() + offset, std::min(length, kChunk));
                    return true;
                });
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such recipe", "text/plain");
        });
        // The whole file in small pieces, one every 100 ms: slow, but never stalled.
        routes.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                kTrickled, "application/octet-stream",
                [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // The wait is both the pause between pieces and the way out: if the test ends
                    // during it, the future is ready and the transfer is given up. The first piece
                    // goes out without a pause.
                    if (offset > 0 && release_.wait_for(std::chrono::milliseconds(100)) ==
                                          std::future_status::ready) {
                        return false;
                    }
                    sink.write(content_.data() + offset, std::min(kTrickled - offset, kPiece));
                    return true;
                });
        });
        // Sends half the file, then stalls until the test ends.
        routes.Get("/half", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                content_.size(), "application/octet-stream",
                [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // The first call sends 256 KiB of the announced 512 KiB. The next call has a
                    // non-zero offset and only waits, so the client has a partial file and an open
                    // connection.
                    if (offset == 0) {
                        sink.write(content_.data(), content_.size() / 2);
                        return true;
                    }
                    release_.wait_for(std::chrono::seconds(10));
                    // Returning false breaks the connection off, so the missing half is not taken
                    // for a complete reply.
                    return false;
                });
        });
        server_.Start();
    }
    void TearDown() override {
        // Frees handlers waiting in the slow and the half route before the server is stopped.
        releaseHandlers_.set_value();
        server_.Stop();
    }

    // Declared ahead of the server because the handlers read it. Members are destroyed in reverse
    // order, so it also outlives the server.
    const std::string content_ = Recipe(kFileSize);
    testing::LocalHttpServer server_;
    std::promise<void> releaseHandlers_;
    std::shared_future<void> release_ = releaseHandlers_.get_future().share();
    ScratchFolder folder_;
};

// The folders cache and recipes do not exist yet, so the download has to create them. The body
// goes to the file alone and Body stays empty.
TEST_F(HttpDownloadTest, WritesFileIntoNewFoldersAndProgressEndsAtOne) {
    const auto destination = folder_ / "cache/recipes/all.bin";
    std::vector<double> progress;
    const HttpResponse response = HttpClient::Shared().Download(
        server_.Url("/recipes.bin"), destination, [&](double p) { progress.push_back(p); });

    ASSERT_TRUE(response.Ok) << response.Error;
    EXPECT_EQ(response.Status, 200);
    EXPECT_TRUE(response.Body.empty());
    EXPECT_EQ(ScratchFolder::Read(destination), content_);
    // Nothing but the finished file may remain, so a temporary file left beside it would fail
    // here.
    EXPECT_EQ(folder_.FileNames("cache/recipes"), std::vector<std::string>{"all.bin"});
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_GT(progress[i], 0.0);
        EXPECT_LE(progress[i], 1.0);
        if (i > 0) {
            // Progress must rise strictly, so a repeated value is not reported twice.
            EXPECT_GT(progress[i], progress[i - 1]);
        }
    }
}

// The content comparison also rules out appending to the old text.
TEST_F(HttpDownloadTest, ReplacesAnExistingFileOnSuccess) {
    const auto destination = folder_ / "recipes.bin";
    ScratchFolder::Write(destination, "old recipes");
    const HttpResponse response =
        HttpClient::Shared().Download(server_.Url("/recipes.bin"), destination, {});
    ASSERT_TRUE(response.Ok) << response.Error;
    EXPECT_EQ(ScratchFolder::Read(destination), content_);
    EXPECT_EQ(folder_.FileNames(), std::vector<std::string>{"recipes.bin"});
}

struct FailureCase {
    const char* name;
    const char* path;  // empty: nobody listens
    const char* expectedError;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class HttpDownloadFailureTest : public HttpDownloadTest,
                                public ::testing::WithParamInterface<FailureCase> {
protected:
    // Both limits are short so that the cases end quickly. The half route connects at once and can
    // only be ended by the stall limit of 0.5 seconds.
    HttpResponse Attempt(const std::filesystem::path& destination) {
        const FailureCase& c = GetParam();
        // An empty path picks a port where nobody listens. The first character is tested, so the
        // path may be empty but not null.
        const std::string url =
            *c.path ? server_.Url(c.path) : testing::LocalUrl(testing::ClosedPort(), "/any");
        HttpOptions options;
        options.TimeoutSeconds = 0.3;
        options.StallSeconds = 0.5;
        return HttpClient::Shared().Download(url, destination, {}, options);
    }
};

// Each failure is tried twice, first with no file at the destination and then with an old one. The
// old file must survive unchanged, so a download may not touch the destination until it has
// succeeded.
TEST_P(HttpDownloadFailureTest, LeavesNoFileAndKeepsAnExistingOne) {
    const auto destination = folder_ / "recipes.bin";

    const HttpResponse fresh = Attempt(destination);
    EXPECT_FALSE(fresh.Ok);
    EXPECT_NE(fresh.Error.find(GetParam().expectedError), std::string::npos) << fresh.Error;
    EXPECT_TRUE(folder_.FileNames().empty());

    ScratchFolder::Write(destination, "old recipes");
    const HttpResponse again = Attempt(destination);
    EXPECT_FALSE(again.Ok);
    EXPECT_EQ(ScratchFolder::Read(destination), "old recipes");
    EXPECT_EQ(folder_.FileNames(), std::vector<std::string>{"recipes.bin"});
}

// For a 404 the server's text belongs in the error message. It must not be saved as if it were the
// file.
INSTANTIATE_TEST_SUITE_P(Failures, HttpDownloadFailureTest,
                         ::testing::Values(FailureCase{"NotFound", "/missing",
                                                       "404 Not Found: no such recipe"},
                                           FailureCase{"StallsHalfway", "/half", "timed out"},
                                           FailureCase{"NoServer", "", "could not connect"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A download is bounded by stalls, not by its length: the request's time-out only covers
// connecting, so a file on a slow line arrives however long it takes.
TEST_F(HttpDownloadTest, SlowDownloadOutlastsTheRequestTimeOutWhileBytesKeepComing) {
    const auto destination = folder_ / "slow.bin";
    HttpOptions options;
    options.TimeoutSeconds = 0.3;
    options.StallSeconds = 1;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response =
        HttpClient::Shared().Download(server_.Url("/trickle"), destination, {}, options);
    ASSERT_TRUE(response.Ok) << response.Error;
    // Eleven pauses of 100 ms take about 1.1 seconds. More than 600 ms proves that the transfer
    // ran well past the 0.3 second limit, while each pause stayed below the stall limit of 1
    // second.
    EXPECT_GT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(600));
    EXPECT_EQ(ScratchFolder::Read(destination), content_.substr(0, kTrickled));
}

// A listener whose backlog is full: the kernel drops further connection attempts, so a client
// stays in its connect phase.
class FullListener {
public:
    FullListener() {
        engine::testing::LoopbackListener listener = engine::testing::ListenOnLoopback(0);
        listener_ = listener.socket;
        port_ = listener.port;
        sockaddr_in address = engine::testing::LoopbackAddress(port_);
        for (int& client : fillers_) {
            // Non-blocking, so that connect returns at once even when the queue has no room left;
            // a blocking call could hold up the constructor itself.
            client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        }
    }
    ~FullListener() {
        // The fillers stay open until here, because they are what keeps the queue full. Nothing
        // accepts them in the meantime.
        for (int client : fillers_) ::close(client);
        ::close(listener_);
    }
    int Port() const { return port_; }

private:
    int listener_ = -1;
    int fillers_[3] = {-1, -1, -1};
    int port_ = 0;
};

TEST_F(HttpDownloadTest, ConnectingIsBoundedByTheRequestTimeOut) {
    FullListener full;
    HttpOptions options;
    options.TimeoutSeconds = 0.5;
    // Far above the 5 seconds allowed below, so the test passes only if the 0.5 second limit
    // covers the connect phase.
    options.StallSeconds = 30;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = HttpClient::Shared().Download(
        testing::LocalUrl(full.Port(), "/x"), folder_ / "x.bin", {}, options);
    EXPECT_FALSE(response.Ok);
    EXPECT_NE(response.Error.find("timed out"), std::string::npos) << response.Error;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(HttpDownloadTest, AbortCheckCutsATransferShort) {
    HttpOptions options;
    options.StallSeconds = 10;
    std::atomic<int> asked{0};
    // The first question is answered with no and the second with yes, so the transfer is cut off
    // by a later check and not refused at the start.
    options.ShouldAbort = [&] { return ++asked > 1; };
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response =
        HttpClient::Shared().Download(server_.Url("/half"), folder_ / "half.bin", {}, options);
    EXPECT_FALSE(response.Ok);
    EXPECT_EQ(response.Error, "cancelled");
    // The stall limit is 10 seconds, so ending within 5 shows that the abort check stopped the
    // transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(folder_.FileNames().empty());
}

// The exception must not leave Download. It ends the transfer, and its message becomes the
// response's error. The half route is used because it cannot complete, so the callback's exception
// has to be what ends the download.
TEST_F(HttpDownloadTest, ThrowingProgressCallbackCancelsAndLeavesNoFile) {
    const auto destination = folder_ / "recipes.bin";
    HttpOptions options;
    options.TimeoutSeconds = 5;
    const HttpResponse response = HttpClient::Shared().Download(
        server_.Url("/half"), destination,
        [](double) { throw std::runtime_error("player left the shop"); }, options);
    EXPECT_FALSE(response.Ok);
    EXPECT_NE(response.Error.find("player left the shop"), std::string::npos) << response.Error;
    EXPECT_TRUE(folder_.FileNames().empty());
}

}  // namespace
}  // namespace engine

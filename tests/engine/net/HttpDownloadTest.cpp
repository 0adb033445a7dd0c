// ctest-label: threads
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/testing/ScratchFolder.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace engine {
namespace {

using testing::ScratchFolder;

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

    void SetUp() override {
        auto& routes = server_.Routes();
        routes.Get("/recipes.bin", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                content_.size(), "application/octet-stream",
                [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    sink.write(content_.data() + offset, std::min(length, kChunk));
                    return true;
                });
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such recipe", "text/plain");
        });
        // Sends half the file, then stalls until the test ends.
        routes.Get("/half", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                content_.size(), "application/octet-stream",
                [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset == 0) {
                        sink.write(content_.data(), content_.size() / 2);
                        return true;
                    }
                    release_.wait_for(std::chrono::seconds(10));
                    return false;
                });
        });
        server_.Start();
    }
    void TearDown() override {
        releaseHandlers_.set_value();
        server_.Stop();
    }

    const std::string content_ = Recipe(kFileSize);
    testing::LocalHttpServer server_;
    std::promise<void> releaseHandlers_;
    std::shared_future<void> release_ = releaseHandlers_.get_future().share();
    ScratchFolder folder_;
};

TEST_F(HttpDownloadTest, WritesFileIntoNewFoldersAndProgressEndsAtOne) {
    const auto destination = folder_ / "cache/recipes/all.bin";
    std::vector<double> progress;
    const HttpResponse response = HttpClient::Shared().Download(
        server_.Url("/recipes.bin"), destination, [&](double p) { progress.push_back(p); });

    ASSERT_TRUE(response.Ok) << response.Error;
    EXPECT_EQ(response.Status, 200);
    EXPECT_TRUE(response.Body.empty());
    EXPECT_EQ(ScratchFolder::Read(destination), content_);
    EXPECT_EQ(folder_.FileNames("cache/recipes"), std::vector<std::string>{"all.bin"});
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_GT(progress[i], 0.0);
        EXPECT_LE(progress[i], 1.0);
        if (i > 0) {
            EXPECT_GT(progress[i], progress[i - 1]);
        }
    }
}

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
    HttpResponse Attempt(const std::filesystem::path& destination) {
        const FailureCase& c = GetParam();
        const std::string url =
            *c.path ? server_.Url(c.path) : testing::LocalUrl(testing::ClosedPort(), "/any");
        HttpOptions options;
        options.TimeoutSeconds = 0.3;
        return HttpClient::Shared().Download(url, destination, {}, options);
    }
};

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

INSTANTIATE_TEST_SUITE_P(Failures, HttpDownloadFailureTest,
                         ::testing::Values(FailureCase{"NotFound", "/missing",
                                                       "404 Not Found: no such recipe"},
                                           FailureCase{"StallsHalfway", "/half", "timed out"},
                                           FailureCase{"NoServer", "", "could not connect"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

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

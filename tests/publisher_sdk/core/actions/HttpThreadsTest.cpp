// ctest-label: threads
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/core/actions/FileGetRequest.h"
#include "publisher_sdk/core/actions/HttpRequest.h"
#include "publisher_sdk/core/host/ZSdkException.h"
#include "publisher_sdk/core/sequences/HttpSequence.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace {

using publisher_sdk::HttpRequest;

// Each test talks to its own local server, whose routes stand for one kind of answer each: an
// echo, an error status, a slow but steady body, and a late reply.
class SdkHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server_.Routes();
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Sends the content type back in front of the body, so one comparison checks both the
            // header and the JSON that arrived.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such config", "text/plain");
        });
        // 8 KiB, 1 KiB every 100 ms.
        routes.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                8 * 1024, "application/octet-stream",
                [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // The first piece goes out at once and the other seven wait 100 ms each, so
                    // the whole body takes at least 700 ms.
                    if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    // Each piece is filled with its own letter: offset 0 gives 'a', 1024 gives
                    // 'b', and the last, 7168, gives 'h'.
                    const std::string piece(1024, static_cast<char>('a' + offset / 1024));
                    sink.write(piece.data(), piece.size());
                    return true;
                });
        });
        routes.Get("/stall", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 200 ms that the time-out test allows, so the client gives up first.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        // The routes are all in place before the server starts to take requests.
        server_.Start();
    }

    engine::testing::LocalHttpServer server_;
};

TEST_F(SdkHttpTest, PostSendsJsonAndReturnsTheBody) {
    auto request = std::make_shared<HttpRequest>("POST", server_.Url("/echo"));
    request->JsonBody = R"({"a":1})";
    EXPECT_EQ(request->InvokeAndGet(), R"(application/json|{"a":1})");
    EXPECT_TRUE(request->Done());
}

TEST_F(SdkHttpTest, NonSuccessStatusFailsWithTheStatusNameAndBody) {
    auto request = std::make_shared<HttpRequest>("GET", server_.Url("/missing"));
    // InvokeAndGet reports a failed status by an empty result and not by throwing; the reason is
    // kept in the exception message.
    EXPECT_FALSE(request->InvokeAndGet());
    EXPECT_FALSE(request->Done());
    // The status name and the body are joined with nothing between them.
    EXPECT_EQ(request->ExceptionMessage(), "Not Foundno such config");
}

TEST_F(SdkHttpTest, TimeOutAndMissingServerAreThrownAndRecorded) {
    auto slow = std::make_shared<HttpRequest>("GET", server_.Url("/stall"));
    slow->Timeout = std::chrono::milliseconds(200);
    // Unlike InvokeAndGet, Invoke lets the error through to the caller, and it also records it in
    // the request.
    EXPECT_THROW(slow->Invoke(), publisher_sdk::ZSdkException);
    EXPECT_FALSE(slow->ExceptionMessage().empty());

    auto nobody = std::make_shared<HttpRequest>(
        "GET", engine::testing::LocalUrl(engine::testing::ClosedPort(), "/x"));
    EXPECT_THROW(nobody->Invoke(), publisher_sdk::ZSdkException);
    EXPECT_FALSE(nobody->Done());

    // An empty URL is an error when the request is invoked, not when it is built.
    auto unset = std::make_shared<HttpRequest>("GET", "");
    EXPECT_THROW(unset->Invoke(), publisher_sdk::ZSdkException);
}

// The request time-out only bounds connecting: a slow download that keeps sending arrives.
TEST_F(SdkHttpTest, FileDownloadLongerThanItsTimeOutSucceedsWhileBytesKeepComing) {
    engine::testing::TestRuntime rt;
    engine::testing::ScratchFolder folder;
    auto download =
        std::make_shared<publisher_sdk::FileGetRequest>(server_.Url("/trickle"), folder / "f.bin");
    // The body needs about 700 ms, more than twice this limit, but its pauses of 100 ms stay well
    // below the stall limit of 1 second. Only a gap longer than that should end the download.
    download->Timeout = std::chrono::milliseconds(300);
    download->StallTimeout = std::chrono::seconds(1);
    download->Invoke();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Invoke returns before the file is complete, so the result is polled. An exception also ends
    // the loop, and the assertion below can then print its message without waiting out the 10
    // seconds.
    while (!download->Done() && !download->Exception() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(download->Done()) << download->ExceptionMessage();
    EXPECT_EQ(download->progress(), 100);
    EXPECT_EQ(engine::testing::ScratchFolder::Read(folder / "f.bin").size(), 8u * 1024);
}

TEST_F(SdkHttpTest, HttpSequenceHandsBackTheBodyOrFails) {
    engine::testing::TestRuntime rt;
    auto ok = std::make_shared<publisher_sdk::HttpSequence>("POST", server_.Url("/echo"), "{}");
    auto missing = std::make_shared<publisher_sdk::HttpSequence>("GET", server_.Url("/missing"));
    auto stepUntilDone = [&](publisher_sdk::Sequence<>& s) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // MoveNext never blocks until the answer is there; it returns true while the request is
        // under way and false once it has succeeded or failed.
        while (s.MoveNext() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    stepUntilDone(*ok);
    EXPECT_EQ(ok->Result(), "application/json|{}");
    stepUntilDone(*missing);
    EXPECT_TRUE(missing->Failed());
    EXPECT_NE(missing->ExceptionMessage().find("no such config"), std::string::npos);
    // A failed sequence has no body to hand back, so asking for it throws. Callers have to check
    // Failed first.
    EXPECT_THROW(missing->Result(), std::exception);
}

}  // namespace

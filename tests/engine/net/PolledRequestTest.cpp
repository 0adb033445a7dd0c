// ctest-label: threads
#include "engine/net/PolledRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/testing/ScratchFolder.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace engine {
namespace {

// Stands in for the main loop: polls once per "frame" until done or out of patience.
bool PollUntilDone(const PolledRequest& request) {
    // The limit turns a request that never finishes into a failed assertion instead of a hung
    // test. The steady clock ignores changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.IsDone()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        ThisThread::Yield();
    }
    return true;
}

HttpResponse Reply(std::string body) {
    HttpResponse response;
    response.Ok = true;
    response.Status = 200;
    response.Body = std::move(body);
    return response;
}

TEST(PolledRequestTest, StaysPendingUntilTheWorkReturns) {
    ThreadPool pool(1);
    std::promise<void> release;
    // A shared_future can be copied into the work by value, whereas a plain future can only be
    // moved.
    std::shared_future<void> released = release.get_future().share();
    PolledRequest request(
        [released] {
            // The work blocks here until the test sets the promise, so the checks for the pending
            // state cannot race with completion.
            released.wait();
            return Reply("cola");
        },
        pool);

    EXPECT_TRUE(request.IsStarted());
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Progress(), 0.0);
    // Before completion, Response() gives a placeholder that is not Ok and carries its own error
    // text, so reading it early is allowed.
    EXPECT_FALSE(request.Response().Ok);
    EXPECT_EQ(request.Response().Error, "request still running");

    release.set_value();
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_TRUE(request.Response().Ok);
    EXPECT_EQ(request.Response().Body, "cola");
    // This work never reports progress, so the 1.0 comes from completion itself.
    EXPECT_EQ(request.Progress(), 1.0);
}

TEST(PolledRequestTest, DroppingTheRequestWhileItRunsIsSafe) {
    ThreadPool pool(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        // The inner block destroys the request while its work is still queued or waiting, because
        // the promise is set only after the block ends.
        PolledRequest dropped(
            [released] {
                released.wait();
                // A thousand characters do not fit in a string's internal buffer, so storing the
                // result involves heap memory.
                return Reply(std::string(1000, 'z'));
            },
            pool);
    }
    release.set_value();
    pool.Shutdown();  // the worker finishes writing into state nobody holds any more
}

TEST(PolledRequestTest, ThrowingWorkEndsAsFailedResponse) {
    ThreadPool pool(1);
    // The return type must be spelled out. A body that only throws would otherwise be deduced as
    // returning void.
    PolledRequest request([]() -> HttpResponse { throw std::runtime_error("out of ice"); }, pool);
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_FALSE(request.Response().Ok);
    EXPECT_NE(request.Response().Error.find("out of ice"), std::string::npos);
}

TEST(PolledRequestTest, PoolThatRefusesWorkEndsTheRequestAtOnce) {
    LogCapture log;
    ThreadPool pool(1);
    pool.Shutdown();
    PolledRequest request([] { return Reply("never"); }, pool);
    // Checked without polling: a refused submission has to finish the request inside its
    // constructor, since no worker will ever do it.
    EXPECT_TRUE(request.IsDone());
    EXPECT_FALSE(request.Response().Ok);
    EXPECT_NE(request.Response().Error.find("not started"), std::string::npos);
}

TEST(PolledRequestTest, ReportedProgressIsVisibleWhileRunning) {
    ThreadPool pool(1);
    std::promise<void> reported;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    PolledRequest request(PolledRequest::ReportingWork(
                              [&reported, released](const std::function<void(double)>& report) {
                                  report(0.25);
                                  report(7.0);  // clamped
                                  // The last report wins even when it is lower than the one
                                  // before: 0.25, then the clamped 7.0, then 0.5, and the test
                                  // reads 0.5.
                                  report(0.5);
                                  reported.set_value();
                                  released.wait();
                                  return Reply("done");
                              }),
                          pool);
    // Waiting here places the checks after all three reports, and the work is then held at
    // released, so completion cannot yet raise the progress to 1.0.
    reported.get_future().wait();
    EXPECT_EQ(request.Progress(), 0.5);
    EXPECT_FALSE(request.IsDone());
    release.set_value();
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Progress(), 1.0);
}

// A default-constructed request is neither started nor done. Code that polls IsDone() alone would
// wait on it forever, and PollUntilDone would use up its ten seconds.
TEST(PolledRequestTest, NeverStartedRequestIsNotDone) {
    const PolledRequest idle;
    EXPECT_FALSE(idle.IsStarted());
    EXPECT_FALSE(idle.IsDone());
    EXPECT_FALSE(idle.Response().Ok);
}

TEST(PolledRequestTest, EmptyUrlFinishesAsNoHostConfigured) {
    const PolledRequest request = PolledRequest::Get("");
    ASSERT_TRUE(PollUntilDone(request));
    EXPECT_EQ(request.Response().Error, "no host configured");
}

class PolledHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Routes are registered before Start(), as LocalHttpServer requires, because its thread
        // begins serving there.
        auto& routes = server_.Routes();
        routes.Get("/menu", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("lemonade", "text/plain");
        });
        routes.Post("/events", [](const httplib::Request& req, httplib::Response& res) {
            // Echoing the content type and the body lets one comparison check both, as in
            // application/json {"e":1}.
            res.set_content(req.get_header_value("Content-Type") + " " + req.body, "text/plain");
        });
        routes.Get("/big.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(256 * 1024, 'b'), "application/octet-stream");
        });
        server_.Start();
    }

    // Destroyed with the fixture after the test body has returned, so the server outlives the
    // requests declared there. Its destructor stops the thread.
    testing::LocalHttpServer server_;
};

TEST_F(PolledHttpTest, GetAndPostJsonRunOnTheSharedPool) {
    // Both requests are started before either is polled, so they may overlap on the pool.
    const PolledRequest get = PolledRequest::Get(server_.Url("/menu"));
    const PolledRequest post = PolledRequest::PostJson(server_.Url("/events"), R"({"e":1})");
    ASSERT_TRUE(PollUntilDone(get));
    ASSERT_TRUE(PollUntilDone(post));
    EXPECT_EQ(get.Response().Body, "lemonade");
    EXPECT_EQ(post.Response().Body, R"(application/json {"e":1})");
}

TEST_F(PolledHttpTest, DownloadReachesFullProgress) {
    testing::ScratchFolder folder;
    const PolledRequest request = PolledRequest::Download(server_.Url("/big.bin"), folder / "b");
    ASSERT_TRUE(PollUntilDone(request));
    ASSERT_TRUE(request.Response().Ok) << request.Response().Error;
    EXPECT_EQ(request.Progress(), 1.0);
    // The size on disk must equal the 262144 bytes served, so reaching full progress also means
    // that the whole file was written.
    EXPECT_EQ(std::filesystem::file_size(folder / "b"), 256u * 1024u);
}

}  // namespace
}  // namespace engine

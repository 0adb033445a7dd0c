// ctest-label: threads
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "platform/vendor/VendorWorker.h"
#include "tests/platform/VendorTestSupport.h"

namespace {

using platform::VendorWorker;

TEST(VendorWorkerTest, AReplyWaitsItsLatencyInRealTimeAndRunsOffTheMainThread) {
    vendor_test::VendorRuntime vendors;
    engine::Time::SetTimeScale(0);  // a paused game must not hold the vendors' replies back
    std::mutex mutex;
    std::vector<std::string> journal;
    std::thread::id replyThread;
    std::thread::id mainStepThread;
    // The first callback runs on the vendors' thread and the second on the stepping thread, so the
    // shared journal is guarded by a mutex.
    VendorWorker::Get().PostAfter(
        0.5,
        [&] {
            std::lock_guard lock(mutex);
            journal.push_back("reply");
            replyThread = std::this_thread::get_id();
        },
        [&] {
            std::lock_guard lock(mutex);
            journal.push_back("main step");
            mainStepThread = std::this_thread::get_id();
        });

    // Advance(0.45) runs 27 frames (0.45 * 60 + 0.5 = 27.5, truncated), which is short of the 0.5
    // s latency. The next 0.1 s adds 6 more, bringing the clock to 0.55 s.
    vendors.Advance(0.45);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(VendorWorker::Get().Delayed(), 1u);
    vendors.Advance(0.1);
    ASSERT_EQ(journal, (std::vector<std::string>{"main step", "reply"}));
    EXPECT_EQ(mainStepThread, std::this_thread::get_id());
    EXPECT_NE(replyThread, std::this_thread::get_id());
    EXPECT_EQ(VendorWorker::Get().Delayed(), 0u);
}

TEST(VendorWorkerTest, RepliesRunInPostingOrderAndAFailingOneIsLoggedWithoutStoppingTheRest) {
    vendor_test::VendorRuntime vendors;
    engine::LogCapture log;
    std::vector<int> order;
    std::mutex mutex;
    auto add = [&](int n) {
        std::lock_guard lock(mutex);
        order.push_back(n);
    };
    for (int i = 0; i < 50; ++i) {
        // The throwing reply is queued between 9 and 10, so 10 to 49 arrive only if the worker
        // survives the exception.
        if (i == 10) VendorWorker::Get().Post([] { throw std::runtime_error("vendor bug"); });
        VendorWorker::Get().Post([&add, i] { add(i); });
    }
    // The queued lambdas hold references to locals, so the queue must drain before the results are
    // read.
    VendorWorker::Get().WaitIdle();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(log.Contains("vendor callback failed: vendor bug"));
}

TEST(VendorWorkerTest, ARuntimeThatEndsDropsRepliesStillWaitingForTheirLatency) {
    bool ran = false;
    {
        vendor_test::VendorRuntime vendors;
        // The 10 s latency outlasts the one second advanced, so the reply is still pending when
        // the block destroys the runtime.
        VendorWorker::Get().PostAfter(10, [&ran] { ran = true; });
        vendors.Advance(1);
    }
    EXPECT_FALSE(ran);
}

}  // namespace

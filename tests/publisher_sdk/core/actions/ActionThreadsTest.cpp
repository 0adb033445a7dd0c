// ctest-label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/core/actions/DelayAction.h"
#include "publisher_sdk/core/actions/MainThreadAction.h"
#include "publisher_sdk/core/actions/RepeatAction.h"
#include "publisher_sdk/core/actions/UnitAction.h"
#include "publisher_sdk/core/actions/WaitInit.h"
#include "publisher_sdk/core/actions/ZActionPump.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/concurrency/ZThreadService.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "publisher_sdk/core/host/ZInitState.h"

namespace {

using namespace std::chrono_literals;
using publisher_sdk::ExecState;
using publisher_sdk::ZAction;
using publisher_sdk::ZInitState;
using publisher_sdk::ZThreadService;

// Real worker threads run the actions: wait for them, never for game time.
template <class F>
bool WaitFor(F&& condition, std::chrono::milliseconds limit = 2000ms) {
    // The limit counts real time, since game frames and the test's wall clock only move when the
    // test moves them.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class ActionPumpTest : public ::testing::Test {
protected:
    // The fixture's members are built before SetUp runs, so the runtime already exists when the
    // game object is first asked for.
    void SetUp() override { publisher_sdk::ZGameObj::Instance(); }
    // Left to each test, because some need the queue without a pump or set things up before the
    // first frame.
    void StartPumps() {
        ZThreadService::Init();
        publisher_sdk::ZActionPump::Init();
    }
    // Waits until no worker can still be touching the action's clock reads.
    static bool Queued(const std::shared_ptr<ZAction>& a) {
        // Used after a counter has changed: the callback has run by then, but the worker may still
        // be computing the next due time and putting the action back.
        return WaitFor([&] { return ZAction::ActionQueue().Contains(a); });
    }

    engine::testing::TestRuntime rt_;
};

TEST_F(ActionPumpTest, ActionScheduledBeforeThePumpWaitsForIt) {
    std::atomic<int> runs{0};
    auto action = std::make_shared<publisher_sdk::UnitAction<>>([&] { ++runs; });
    action->Schedule();
    rt_.frame();
    rt_.frame();
    // With no pump the frames have no effect on the queue, so exactly the one scheduled action is
    // still there.
    EXPECT_EQ(ZAction::ActionQueue().Count(), 1u);
    StartPumps();
    rt_.frame();
    EXPECT_TRUE(WaitFor([&] { return action->Done(); }));
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionPumpTest, FailingUnitActionRecordsTheErrorAndNeverBecomesDone) {
    StartPumps();
    auto action = std::make_shared<publisher_sdk::UnitAction<int>>(
        []() -> int { throw std::runtime_error("pull failed"); });
    action->Schedule();
    rt_.frame();
    // The error is the only sign that a failed action has ended, as Done stays false and there is
    // no result.
    EXPECT_TRUE(WaitFor([&] { return action->Exception() != nullptr; }));
    EXPECT_FALSE(action->Done());
    EXPECT_EQ(action->ExceptionMessage(), "pull failed");
    EXPECT_FALSE(action->Result());
}

TEST_F(ActionPumpTest, DelayActionWaitsForTheWallClock) {
    StartPumps();
    std::atomic<int> runs{0};
    auto action = std::make_shared<publisher_sdk::DelayAction<>>([&] { ++runs; }, 5000ms);
    action->Schedule();
    for (int i = 0; i < 5; ++i) rt_.frame();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(ZAction::ActionQueue().Contains(action));
    // Exactly the delay of 5000 ms, so an action counts as due once the full time has passed, not
    // only later.
    rt_.wallClock().AdvanceSeconds(5);
    rt_.frame();
    EXPECT_TRUE(WaitFor([&] { return action->Done(); }));
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionPumpTest, RepeatActionRunsAtOnceThenEveryIntervalUntilCancelled) {
    StartPumps();
    std::atomic<int> runs{0};
    auto action = std::make_shared<publisher_sdk::RepeatAction>([&] { ++runs; }, 60000ms);
    action->Schedule();
    rt_.frame();
    ASSERT_TRUE(WaitFor([&] { return runs == 1; }));
    // Keeps the clock change below from overlapping with the worker's own reading of the clock.
    ASSERT_TRUE(Queued(action));
    for (int i = 0; i < 5; ++i) rt_.frame();
    EXPECT_EQ(runs, 1);
    // Moves the clock by one full interval, 60000 ms, which allows exactly one more run.
    rt_.wallClock().AdvanceSeconds(60);
    rt_.frame();
    ASSERT_TRUE(WaitFor([&] { return runs == 2; }));
    ASSERT_TRUE(Queued(action));
    action->Cancel();
    EXPECT_FALSE(ZAction::ActionQueue().Contains(action));
    rt_.wallClock().AdvanceSeconds(60);
    // The clock is one interval further on, so these frames would have started a third run if
    // Cancel had only delayed the action.
    for (int i = 0; i < 3; ++i) rt_.frame();
    EXPECT_EQ(runs, 2);
}

TEST_F(ActionPumpTest, ScheduleActionKeepsRepeatingWhenItsActionThrows) {
    // The inner action fails on every run. The repetition belongs to the ScheduleAction around it,
    // which must queue itself again even so.
    struct Throwing : publisher_sdk::StartAction {
        std::atomic<int> runs{0};
        void Invoke() override {
            ++runs;
            throw std::runtime_error("flush failed");
        }
    };
    StartPumps();
    auto inner = std::make_shared<Throwing>();
    auto action = std::make_shared<publisher_sdk::ScheduleAction>(inner, 1000ms);
    action->Schedule();
    rt_.frame();
    ASSERT_TRUE(WaitFor([&] { return inner->runs == 1; }));
    ASSERT_TRUE(Queued(action));
    rt_.wallClock().AdvanceSeconds(1);
    rt_.frame();
    EXPECT_TRUE(WaitFor([&] { return inner->runs == 2; }));
    ASSERT_TRUE(Queued(action));
    // Ends the repetition while the action is known to be in the queue and no worker is running
    // it.
    action->Cancel();
}

// The run in progress finishes, but the action neither queues itself again nor runs again.
TEST_F(ActionPumpTest, RepeatActionCancelledWhileItRunsStaysOut) {
    StartPumps();
    std::promise<void> running;
    std::promise<void> release;
    // A shared_future can be copied into the callback, which a plain std::future could not.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> runs{0};
    // With an interval of 0 ms the action would be due again at once, so a wrongly queued repeat
    // would run in the very next frames.
    auto action = std::make_shared<publisher_sdk::RepeatAction>(
        [&, released] {
            // Only the first run signals and blocks. A second one would pass straight through and
            // show up in the count, instead of setting the promise twice, which throws.
            if (++runs == 1) {
                running.set_value();
                released.wait();
            }
        },
        0ms);
    action->Schedule();
    rt_.frame();
    // Fixes the order: the callback is known to be running when Cancel is called, and it can
    // return only after Cancel has.
    running.get_future().wait();
    action->Cancel();
    release.set_value();
    ASSERT_TRUE(WaitFor([&] { return action->Done(); }));
    // Done can become true while the worker is still on its way out. Once no worker is running,
    // the moment at which the action could queue itself again has passed.
    ASSERT_TRUE(WaitFor([&] { return publisher_sdk::SdkWorkers::Running() == 0; }));
    EXPECT_FALSE(ZAction::ActionQueue().Contains(action));
    for (int i = 0; i < 5; ++i) rt_.frame();
    // Lets anything these frames may have started come to an end before the runs are counted.
    EXPECT_TRUE(WaitFor([&] { return publisher_sdk::SdkWorkers::Running() == 0; }));
    EXPECT_EQ(runs, 1);
}

// Cancel may come from any thread while the action is on its way back into the queue.
TEST_F(ActionPumpTest, RepeatActionCancelRacingItsRequeueNeverLeavesItQueued) {
    // The two threads meet at a different point each time, so many rounds are needed to hit the
    // narrow window between the check for cancellation and the return to the queue.
    for (int round = 0; round < 500; ++round) {
        auto action = std::make_shared<publisher_sdk::RepeatAction>([] {}, 0ms);
        std::thread canceller([&] { action->Cancel(); });
        // Invoked directly on this thread with no pump running, so only Invoke itself can put the
        // action into the queue.
        action->Invoke();
        canceller.join();
        // Both calls have returned here. Whether Cancel came before, during or after the run, the
        // action must be out of the queue.
        EXPECT_FALSE(ZAction::ActionQueue().Contains(action)) << round;
        // Keeps a failure in one round from spilling over into the next.
        ZAction::ActionQueue().Clear();
    }
}

TEST_F(ActionPumpTest, PumpDropsACancelledActionInsteadOfCyclingIt) {
    StartPumps();
    auto action = std::make_shared<publisher_sdk::RepeatAction>([] {}, 60000ms);
    // Cancelled after it was re-queued behind the pump's back.
    action->Cancel();
    // Goes straight to the queue instead of through Schedule, to place a cancelled action where
    // the pump will find it.
    ZAction::ActionQueue().Enqueue(action);
    rt_.frame();
    // No waiting is needed, as the pump discards the action within the frame itself. Its 60-second
    // interval must not keep it in the queue until it is due.
    EXPECT_TRUE(ZAction::ActionQueue().IsEmpty());
}

TEST_F(ActionPumpTest, WaitInitRunsOnlyAfterStartUpSucceeded) {
    StartPumps();
    ZInitState::Set(ExecState::Processing);
    std::atomic<int> runs{0};
    auto action = std::make_shared<publisher_sdk::WaitInit<>>([&] { ++runs; });
    action->Schedule();
    for (int i = 0; i < 5; ++i) rt_.frame();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(ZAction::ActionQueue().Contains(action));
    // The state is read again in later frames, so the waiting action needs no second Schedule.
    ZInitState::Set(ExecState::Succeed);
    rt_.frame();
    EXPECT_TRUE(WaitFor([&] { return action->Done(); }));
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionPumpTest, ScheduledMainThreadActionRunsOnTheMainThreadTwoFramesLater) {
    StartPumps();
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    auto action = std::make_shared<publisher_sdk::MainThreadAction<>>([&] {
        ranOn = std::this_thread::get_id();
        ran = true;
    });
    action->Schedule();
    rt_.frame();  // the pump hands it to a worker, which passes it to the main-thread queue
    // This wait separates the two steps. Without it the second frame could run before the worker
    // has passed the callback on.
    ASSERT_TRUE(WaitFor([&] { return !ZThreadService::MainThreadActions().IsEmpty(); }));
    EXPECT_FALSE(ran);
    rt_.frame();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ActionPumpTest, MainThreadActionInvokedOnTheMainThreadRunsAtOnce) {
    StartPumps();
    bool ran = false;
    auto action = std::make_shared<publisher_sdk::MainThreadAction<>>([&] { ran = true; });
    action->Invoke();
    EXPECT_TRUE(ran);
}

TEST_F(ActionPumpTest, WorkerWaitsForATypedMainThreadResult) {
    StartPumps();
    auto action = std::make_shared<publisher_sdk::MainThreadAction<int>>([] { return 42; });
    std::optional<int> result;
    std::atomic<bool> finished{false};
    // TryInvoke is called off the main thread, so it queues the callback and blocks until a frame
    // on the main thread has produced the value.
    std::thread worker([&] {
        action->TryInvoke(result);
        finished = true;
    });
    ASSERT_TRUE(WaitFor([&] { return !ZThreadService::MainThreadActions().IsEmpty(); }));
    rt_.frame();
    worker.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(result, 42);
}

}  // namespace

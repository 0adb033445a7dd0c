// ctest-label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/core/DelayAction.h"
#include "publisher_sdk/core/MainThreadAction.h"
#include "publisher_sdk/core/RepeatAction.h"
#include "publisher_sdk/core/UnitAction.h"
#include "publisher_sdk/core/WaitInit.h"
#include "publisher_sdk/core/ZActionPump.h"
#include "publisher_sdk/core/ZGameObj.h"
#include "publisher_sdk/core/ZInitState.h"
#include "publisher_sdk/core/ZThreadService.h"

namespace {

using namespace std::chrono_literals;
using publisher_sdk::ExecState;
using publisher_sdk::ZAction;
using publisher_sdk::ZInitState;
using publisher_sdk::ZThreadService;

// Real worker threads run the actions: wait for them, never for game time.
template <class F>
bool WaitFor(F&& condition, std::chrono::milliseconds limit = 2000ms) {
    // Measured in real time on the steady clock, apart from the wall clock that the tests move by
    // hand, so a worker that never finishes fails the assertion after 2 seconds instead of hanging
    // the run.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds succeeds whatever the
    // limit is.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Each test gets a fresh runtime in rt_, but the action queues and the start-up state are reached
// through static calls, so SetUp and TearDown reset them by hand.
class ActionPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An action left over from another test would be counted by Count() or be run by this
        // test's pump.
        ZAction::ActionQueue().Clear();
        ZThreadService::MainThreadActions().Clear();
        publisher_sdk::ZGameObj::Instance();
    }
    void TearDown() override {
        // The pump stops before the thread service, the reverse of StartPumps. The queue is
        // cleared last, so that anything still in it after both have stopped goes too.
        publisher_sdk::ZActionPump::Shutdown();
        ZThreadService::Shutdown();
        ZInitState::Set(ExecState::NotStarted);
        ZAction::ActionQueue().Clear();
    }
    void StartPumps() {
        ZThreadService::Init();
        publisher_sdk::ZActionPump::Init();
    }
    // Waits until no worker can still be touching the action's clock reads.
    static bool Queued(const std::shared_ptr<ZAction>& a) {
        // A repeating action raises its counter inside its callback, before it is put back in the
        // queue. Seeing the counter change is therefore not enough; being in the queue again shows
        // that the run is over.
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
    // Two frames without a pump leave the action where Schedule put it. The single frame after
    // StartPumps is then enough to start it.
    EXPECT_EQ(ZAction::ActionQueue().Count(), 1u);
    StartPumps();
    rt_.frame();
    EXPECT_TRUE(WaitFor([&] { return action->Done(); }));
    EXPECT_EQ(runs, 1);
}

TEST_F(ActionPumpTest, FailingUnitActionRecordsTheErrorAndNeverBecomesDone) {
    StartPumps();
    // The lambda needs its written return type: its body only throws, so the deduced type would be
    // void and not int.
    auto action = std::make_shared<publisher_sdk::UnitAction<int>>(
        []() -> int { throw std::runtime_error("pull failed"); });
    action->Schedule();
    rt_.frame();
    // Waits for the exception and not for Done, which stays false after a failure and would use up
    // the whole limit.
    EXPECT_TRUE(WaitFor([&] { return action->Exception() != nullptr; }));
    EXPECT_FALSE(action->Done());
    EXPECT_EQ(action->ExceptionMessage(), "pull failed");
    EXPECT_FALSE(action->Result());
}

TEST_F(ActionPumpTest, DelayActionWaitsForTheWallClock) {
    StartPumps();
    std::atomic<int> runs{0};
    // The 5000 ms are counted on the runtime's wall clock. The five frames below do not make the
    // action due; advancing the clock by 5 seconds does, with no real waiting.
    auto action = std::make_shared<publisher_sdk::DelayAction<>>([&] { ++runs; }, 5000ms);
    action->Schedule();
    for (int i = 0; i < 5; ++i) rt_.frame();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(ZAction::ActionQueue().Contains(action));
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
    // Must come before the clock is moved, because the worker may still be reading it to work out
    // the next due time.
    ASSERT_TRUE(Queued(action));
    for (int i = 0; i < 5; ++i) rt_.frame();
    // The first run came without any delay, but these five frames add none: the second has to wait
    // for the full 60 seconds.
    EXPECT_EQ(runs, 1);
    rt_.wallClock().AdvanceSeconds(60);
    rt_.frame();
    ASSERT_TRUE(WaitFor([&] { return runs == 2; }));
    ASSERT_TRUE(Queued(action));
    action->Cancel();
    // Checked without WaitFor, since Cancel takes a queued action out before it returns.
    EXPECT_FALSE(ZAction::ActionQueue().Contains(action));
    // A whole further interval passes, so an action that was still alive would become due and
    // raise the count to 3.
    rt_.wallClock().AdvanceSeconds(60);
    for (int i = 0; i < 3; ++i) rt_.frame();
    EXPECT_EQ(runs, 2);
}

TEST_F(ActionPumpTest, ScheduleActionKeepsRepeatingWhenItsActionThrows) {
    struct Throwing : publisher_sdk::StartAction {
        std::atomic<int> runs{0};
        void Invoke() override {
            // Counted before the throw, so that a failing run still shows up in the counter.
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
    // The action is back in the queue after its second failure too, and from there Cancel can
    // remove it, leaving nothing to repeat during TearDown.
    ASSERT_TRUE(Queued(action));
    action->Cancel();
}

TEST_F(ActionPumpTest, WaitInitRunsOnlyAfterStartUpSucceeded) {
    StartPumps();
    ZInitState::Set(ExecState::Processing);
    std::atomic<int> runs{0};
    auto action = std::make_shared<publisher_sdk::WaitInit<>>([&] { ++runs; });
    action->Schedule();
    for (int i = 0; i < 5; ++i) rt_.frame();
    EXPECT_EQ(runs, 0);
    // A blocked action is kept for later frames, not dropped. That is why one frame after the
    // state turns to Succeed is enough.
    EXPECT_TRUE(ZAction::ActionQueue().Contains(action));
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
        // Stored before the atomic flag is set, so whoever sees ran as true also sees the finished
        // thread id.
        ranOn = std::this_thread::get_id();
        ran = true;
    });
    action->Schedule();
    rt_.frame();  // the pump hands it to a worker, which passes it to the main-thread queue
    ASSERT_TRUE(WaitFor([&] { return !ZThreadService::MainThreadActions().IsEmpty(); }));
    // The worker has only handed the callback over. It runs in the next frame, on the thread that
    // calls frame().
    EXPECT_FALSE(ran);
    rt_.frame();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ActionPumpTest, MainThreadActionInvokedOnTheMainThreadRunsAtOnce) {
    StartPumps();
    // A plain bool is enough because Invoke is expected to run the callback on this thread before
    // it returns.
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
    std::thread worker([&] {
        action->TryInvoke(result);
        finished = true;
    });
    // The frame must not run before the worker has queued its request. An earlier frame would find
    // nothing to run, and with no later one the join would wait for a result that never comes.
    ASSERT_TRUE(WaitFor([&] { return !ZThreadService::MainThreadActions().IsEmpty(); }));
    rt_.frame();
    // result is not atomic; joining the worker first makes its write visible here and rules out a
    // race.
    worker.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(result, 42);
}

}  // namespace

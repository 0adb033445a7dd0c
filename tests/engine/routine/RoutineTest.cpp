/*
 * Drives coroutines and delayed calls through TestRuntime and checks when they resume.
 * StartCoroutine runs a routine at once up to its first co_yield, and the yielded value tells the
 * scheduler at which point of a later frame to go on. Time passes only through rt.frame and
 * rt.advance, so the tests can count frames and steps exactly. The last routine tests step a
 * Routine by hand with MoveNext, without the scheduler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/testing/TestRuntime.h"

namespace {

using namespace engine;
using engine::testing::TestRuntime;

struct Host : Component {};

// Both vectors grow together, so one index gives a step and the frame in which it happened.
struct Trace {
    std::vector<std::string> steps;
    std::vector<int64_t> frames;
    void Mark(const std::string& s) {
        steps.push_back(s);
        frames.push_back(Time::frameCount());
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // Declared first, because members are initialised in this order and host is created through
    // it.
    TestRuntime rt;
    Host& host = *rt.Create("host").AddComponent<Host>();
    Trace trace;
};

// The coroutine keeps a copy of s but only a reference to t, so the trace has to exist whenever
// the routine resumes.
Routine WaitSeconds(Trace& t, float s) {
    t.Mark("begin");
    co_yield WaitForSeconds{s};
    t.Mark("after");
}

TEST_F(RoutineTest, RunsToItsFirstWaitInsideStartCoroutine) {
    host.StartCoroutine(WaitSeconds(trace, 0));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin"}));
    rt.frame();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin", "after"}))
        << "a zero wait still resumes in a later frame, never inside the call";
}

TEST_F(RoutineTest, GameTimeWaitResumesOnTheFrameTheTimeIsReached) {
    host.StartCoroutine(WaitSeconds(trace, 1.0f));
    // 49 frames of 0.02 s stop just short of 1 s, and the 50th reaches it, hence the frame number
    // 50 below.
    for (int i = 0; i < 49; ++i) rt.frame(0.02);
    EXPECT_EQ(trace.steps.size(), 1u) << "0.98 s passed";
    rt.frame(0.02);
    ASSERT_EQ(trace.steps.size(), 2u);
    EXPECT_EQ(trace.frames[1], 50);
}

TEST_F(RoutineTest, TimeScaleZeroStopsGameWaitsButNotRealTimeWaits) {
    auto real = [](Trace& t) -> Routine {
        co_yield WaitForSecondsRealtime{0.5f};
        t.Mark("real");
    };
    Time::SetTimeScale(0);
    host.StartCoroutine(WaitSeconds(trace, 0.5f));
    host.StartCoroutine(real(trace));
    // One second of real time passes the 0.5 s realtime wait, while game time stays at 0 and holds
    // the other routine.
    rt.advance(1.0);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"begin", "real"}));
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    Time::SetTimeScale(1);
    // The game wait made no progress while the scale was 0, so it needs its full 0.5 s now; 0.6 is
    // enough.
    rt.advance(0.6);
    EXPECT_EQ(trace.steps.back(), "after");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentResumes) {
    auto child = [](Trace& t) -> Routine {
        t.Mark("child-begin");
        co_yield nullptr;
        t.Mark("child-end");
    };
    auto parent = [&](Trace& t) -> Routine {
        t.Mark("parent-begin");
        co_yield child(t);
        t.Mark("parent-end");
    };
    host.StartCoroutine(parent(trace));
    // Both begin inside StartCoroutine: yielding a routine runs the child straight away to its own
    // first wait.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"parent-begin", "child-begin"}));
    rt.frame();
    EXPECT_EQ(trace.steps,
              (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
    EXPECT_EQ(trace.frames[2], trace.frames[3]) << "the parent resumes in the frame its child ends";
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckEachFrame) {
    bool flag = false;
    // Captures live in the lambda object and not in the coroutine's frame, so r must stay alive
    // while its routine can still resume. As a local of the test it does.
    auto r = [&](Trace& t) -> Routine {
        co_yield WaitUntil{[&] { return flag; }};
        t.Mark("until");
        co_yield WaitWhile{[&] { return flag; }};
        t.Mark("while");
    };
    host.StartCoroutine(r(trace));
    rt.advance(0.5);
    EXPECT_TRUE(trace.steps.empty());
    flag = true;
    rt.frame();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"until"}));
    // The routine reached WaitWhile in the frame before, and flag is still true, so this frame
    // adds no step.
    rt.frame();
    EXPECT_EQ(trace.steps.size(), 1u);
    flag = false;
    rt.frame();
    EXPECT_EQ(trace.steps.back(), "while");
}

TEST_F(RoutineTest, EndOfFrameRunsAfterDeferredDestruction) {
    GameObject& doomed = rt.Create("doomed");
    Ref<GameObject> ref(doomed);
    bool sawGone = false;
    auto r = [&]() -> Routine {
        // Destroy only schedules the removal. It takes place later in the same frame, before waits
        // for the end of the frame resume, so ref is empty by then.
        Destroy(doomed);
        co_yield WaitForEndOfFrame{};
        sawGone = !ref;
    };
    // Starts the routine from inside Update, so that Destroy and the end of the frame fall within
    // one and the same frame.
    struct Starter : Component {
        std::function<void()> onUpdate;
        void Update() override {
            // The exchange empties onUpdate before the call, so the routine is started once and
            // not in every frame.
            if (onUpdate) std::exchange(onUpdate, {})();
        }
    };
    auto& s = *rt.Create("starter").AddComponent<Starter>();
    s.onUpdate = [&] { s.StartCoroutine(r()); };
    rt.frame();  // Start
    rt.frame();  // Update starts the routine; end of frame sees the object gone
    EXPECT_TRUE(sawGone);
}

TEST_F(RoutineTest, FixedUpdateWaitResumesAfterEachPhysicsStep) {
    int steps = 0;
    auto r = [&]() -> Routine {
        for (;;) {
            co_yield WaitForFixedUpdate{};
            ++steps;
        }
    };
    host.StartCoroutine(r());
    // The two steps use 0.04 of the 0.05 s and leave 0.01 in the accumulator, which the next frame
    // fills up to a third step.
    rt.frame(0.05);  // two steps of 0.02
    EXPECT_EQ(steps, 2);
    rt.frame(0.01);  // the accumulator reaches 0.02
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, StopsOnStopDeactivationAndDestruction) {
    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_yield nullptr;
        }
    };
    RoutineHandle h = host.StartCoroutine(forever());
    rt.frame();
    host.StopCoroutine(h);
    // Read after the stop, so that any further tick would show as a difference.
    int before = ticks;
    rt.advance(0.1);
    EXPECT_EQ(ticks, before);

    host.StartCoroutine(forever());
    host.gameObject().SetActive(false);
    // Read again here, because StartCoroutine has already run the first tick of the new routine.
    before = ticks;
    rt.advance(0.1);
    EXPECT_EQ(ticks, before) << "deactivating the object stops its routines";
    host.gameObject().SetActive(true);
    rt.advance(0.1);
    EXPECT_EQ(ticks, before) << "and they do not come back";

    // The object is active again, so this routine really starts and there is one for the
    // destruction to stop.
    host.StartCoroutine(forever());
    DestroyImmediate(host.gameObject());
    EXPECT_EQ(rt.runtime().routines().ActiveCount(), 0);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    LogCapture log;
    host.gameObject().SetActive(false);
    RoutineHandle h = host.StartCoroutine(WaitSeconds(trace, 0));
    // An empty handle tests as false. The body was never entered, so not even "begin" is recorded.
    EXPECT_FALSE(h);
    EXPECT_TRUE(trace.steps.empty());
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, RoutineCanStopItselfAndStartOthersOnAnotherObject) {
    Host& other = *rt.Create("other").AddComponent<Host>();
    int otherRan = 0;
    auto onOther = [&]() -> Routine {
        ++otherRan;
        co_yield nullptr;
        ++otherRan;
    };
    auto self = [&]() -> Routine {
        other.StartCoroutine(onOther());
        // Called from within a routine it stops: the body still runs on to its next co_yield but
        // is not resumed after it. The routine on the other host is not affected and reaches its
        // second increment.
        host.StopAllCoroutines();
        co_yield nullptr;
        ADD_FAILURE() << "resumed after stopping itself";
    };
    host.StartCoroutine(self());
    rt.advance(0.1);
    EXPECT_EQ(otherRan, 2);
}

TEST_F(RoutineTest, SteppingByHandExposesEachWait) {
    auto r = []() -> Routine {
        co_yield WaitForSeconds{2};
        co_yield WaitForEndOfFrame{};
    };
    Routine routine = r();
    // Each MoveNext runs the routine to its next co_yield and leaves the yielded value in Current.
    // Nothing waits here, so the 2 s do not have to pass.
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Current().kind, YieldInstruction::Kind::Seconds);
    EXPECT_DOUBLE_EQ(routine.Current().seconds, 2.0);
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_EQ(routine.Current().kind, YieldInstruction::Kind::EndOfFrame);
    // There is no third co_yield, so this call runs to the end and returns false.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_TRUE(routine.Done());
}

TEST_F(RoutineTest, ErrorInsideARoutineIsRethrownWhenSteppedByHand) {
    auto r = []() -> Routine {
        co_yield nullptr;
        throw std::runtime_error("bad step");
    };
    Routine routine = r();
    ASSERT_TRUE(routine.MoveNext());
    // The error passes through MoveNext to the caller. A coroutine that has thrown cannot be
    // resumed, so it counts as done.
    EXPECT_THROW(routine.MoveNext(), std::runtime_error);
    EXPECT_TRUE(routine.Done());
}

TEST_F(RoutineTest, NamedDelayedCallsCanBeCancelledAndQueried) {
    int fired = 0;
    host.Invoke("reload", 1.0f, [&] { ++fired; });
    EXPECT_TRUE(host.IsInvoking("reload"));
    EXPECT_FALSE(host.IsInvoking("other"));
    rt.advance(0.5);
    host.CancelInvoke("reload");
    EXPECT_FALSE(host.IsInvoking("reload"));
    // Takes the time to 1.5 s, past the moment at 1.0 s when the cancelled call was due.
    rt.advance(1.0);
    EXPECT_EQ(fired, 0);

    host.Invoke("reload", 0.5f, [&] { ++fired; });
    // Slightly more than 0.5 s, so that rounding in the summed frame times cannot decide the
    // result.
    rt.advance(0.52);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(host.IsInvoking("reload"));

    host.InvokeRepeating("tick", 0.1f, 0.1f, [&] { ++fired; });
    // Calls are due at 0.1, 0.2, 0.3, 0.4 and 0.5 s, which makes five; 0.55 ends half way to the
    // sixth. Frames of 0.01 s are much shorter than the interval, so each call gets a frame of its
    // own.
    rt.advance(0.55, 0.01);
    EXPECT_EQ(fired, 1 + 5);
    // Destroys the component alone and not its object, so the calls must be tied to the component.
    DestroyImmediate(host);
    rt.advance(0.5);
    EXPECT_EQ(fired, 6) << "destroying the component cancels its calls";
}

}  // namespace

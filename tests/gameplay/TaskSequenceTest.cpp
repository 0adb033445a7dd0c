/*
 * Tests a sequence of tasks that run one after another, each with a delay before it can be
 * completed and another before its completion takes effect. A test creates tasks, hands them to a
 * manager in running order and steps time by hand, calling CompleteTask at chosen moments. The
 * fixture logs task starts and the times of the all-complete event, so order, timing and repeats
 * can be compared. Requests take effect on later frames, which is why nearly every check follows a
 * frame or an advance.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/testing/TestRuntime.h"
#include "gameplay/GameEvents.h"
#include "gameplay/ModeTaskManager.h"

namespace {

using namespace gameplay;
using engine::GameObject;
using engine::Ref;
using engine::testing::TestRuntime;

class TaskSequenceTest : public ::testing::Test {
protected:
    // Listens before any task exists, so no completion is missed. Times are stored instead of a
    // count because the repeated-request test also checks when it happened.
    void SetUp() override {
        core::EventManager::Instance().AddListener<GameEvents::OnAllTaskComplete>(
            core::EventDelegate<GameEvents::OnAllTaskComplete>(
                this, "all", [this](const GameEvents::OnAllTaskComplete&) {
                    allComplete.push_back(rt.time());
                }));
    }

    ModeTaskUnit& Task(const std::string& name, float startDelay, float endDelay) {
        auto& t = *rt.Create(name).AddComponent<ModeTaskUnit>();
        t.StartDelay = startDelay;
        t.EndDelay = endDelay;
        // The name is captured by value, since the handler runs long after this call returns.
        t.OnStart += [this, name] { events.push_back(name + " start"); };
        return t;
    }

    // The order of the arguments is the order in which the tasks run. The sequence starts with the
    // next frame, once the list is filled.
    ModeTaskManager& Manager(std::initializer_list<ModeTaskUnit*> tasks) {
        auto& m = *rt.Create("tasks").AddComponent<ModeTaskManager>();
        for (auto* t : tasks) m.ModeTasks.emplace_back(t);
        return m;
    }

    TestRuntime rt;
    std::vector<std::string> events;
    std::vector<double> allComplete;
};

TEST_F(TaskSequenceTest, SingleTaskRaisesAllCompleteOnce) {
    auto& t = Task("only", 0, 0);
    Manager({&t});
    // The first frame starts the task's routine, and the second lets it pass its zero delay.
    rt.frame();
    EXPECT_FALSE(t.CanComplete) << "a zero start delay still waits for the routine";
    rt.frame();
    EXPECT_TRUE(t.CanComplete);
    t.CompleteTask();
    EXPECT_TRUE(allComplete.empty()) << "never inside CompleteTask itself";
    rt.frame();
    EXPECT_EQ(allComplete.size(), 1u);
    EXPECT_FALSE(t.CanComplete);
    // The task has finished, so this request must do nothing, however long the test waits.
    t.CompleteTask();
    rt.advance(0.5);
    EXPECT_EQ(allComplete.size(), 1u);
}

TEST_F(TaskSequenceTest, DelaysGateStartAndCompletionAndEarlyCompletionIsIgnored) {
    auto& a = Task("a", 0.5f, 0.25f);
    auto& b = Task("b", 1.0f, 0);
    Manager({&a, &b});
    rt.frame(0.1);     // starts the sequence at t=0.1: a may complete from t=0.6
    a.CompleteTask();  // before the start delay: ignored
    // Time is now 0.1 + 0.48 = 0.58, just short of 0.6, and the next advance takes it to 0.62.
    rt.advance(0.48, 0.02);
    EXPECT_FALSE(a.CanComplete);
    rt.advance(0.04, 0.02);
    EXPECT_TRUE(a.CanComplete);
    a.CompleteTask();
    // The request came at 0.62, so the end delay of 0.25 runs out at 0.87. This stops at 0.82, and
    // the next advance reaches 0.88.
    rt.advance(0.2, 0.02);
    EXPECT_TRUE(a.CanComplete) << "still running during the end delay";
    rt.advance(0.06, 0.02);
    EXPECT_FALSE(a.CanComplete);
    EXPECT_EQ(events, (std::vector<std::string>{"a start"}));
    // Task b began waiting its 1.0 second at about 0.88 and is open by 1.90.
    rt.advance(1.02, 0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "b start"}));
    EXPECT_TRUE(b.CanComplete);
    b.CompleteTask();
    rt.frame(0.02);
    ASSERT_EQ(allComplete.size(), 1u);
}

TEST_F(TaskSequenceTest, NextTaskStartListsWinOverPreviousEndLists) {
    GameObject& shared = rt.Create("shared");
    GameObject& hint = rt.Create("hint");
    hint.SetActive(false);
    auto& a = Task("a", 0, 0);
    auto& b = Task("b", 0, 0);
    a.NeedActiveObjectsAtStart = {Ref<GameObject>(hint)};
    // The shared object is in this end list and in b's start list, so the final state depends on
    // which is applied last.
    a.NeedInactiveObjectsAtEnd = {Ref<GameObject>(shared), Ref<GameObject>(hint)};
    b.NeedActiveObjectsAtStart = {Ref<GameObject>(shared)};
    Manager({&a, &b});
    rt.advance(0.1);
    EXPECT_TRUE(hint.activeSelf());
    a.CompleteTask();
    // One frame applies a's end lists; b's start lists need another, so the shared object is off
    // for a moment in between.
    rt.frame();
    EXPECT_FALSE(shared.activeSelf()) << "end lists of a apply first";
    EXPECT_FALSE(hint.activeSelf());
    rt.frame();
    EXPECT_TRUE(shared.activeSelf()) << "then b's start lists, after its start delay";
}

TEST_F(TaskSequenceTest, LinkRunsBeforeHandlersATaskAddsItself) {
    auto& a = Task("a", 0, 0);
    auto& b = Task("b", 0.2f, 0);
    Manager({&a, &b});
    rt.advance(0.1);
    std::vector<std::string> order;
    // Added after the manager has set up the sequence, so it runs behind the manager's own
    // handler. It reads b's state during the event itself, not afterwards.
    a.OnComplete += [&] { order.push_back(b.CanComplete ? "b running" : "b waiting"); };
    a.CompleteTask();
    rt.frame();
    EXPECT_EQ(order, (std::vector<std::string>{"b waiting"}))
        << "the link only starts b's start routine, which waits its delay";
}

/// A second completion request (a quick second press of a complete button) made while the first
/// one waits its end delay.
struct RepeatedRequest {
    const char* name;
    float endDelay;
    double secondRequestAfter;  // seconds after the first request
};
// GoogleTest calls this to show the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const RepeatedRequest& r, std::ostream* os) {
    *os << r.name;
}

class RepeatedCompletionTest : public TaskSequenceTest,
                               public ::testing::WithParamInterface<RepeatedRequest> {};

TEST_P(RepeatedCompletionTest, CompletesOnceAtTheFirstRequestsTime) {
    const RepeatedRequest& c = GetParam();
    const double dt = 0.02;
    auto& a = Task("a", 0, c.endDelay);
    auto& b = Task("b", 0, c.endDelay);
    int aCompletions = 0;
    a.OnComplete += [&] { ++aCompletions; };
    Manager({&a, &b});
    rt.advance(0.1, dt);
    ASSERT_TRUE(a.CanComplete);

    // Both requests on each task; b is the last, so its completion raises all-complete.
    for (ModeTaskUnit* task : {&a, &b}) {
        ASSERT_TRUE(task->CanComplete);
        const double firstRequest = rt.time();
        task->CompleteTask();
        rt.advance(c.secondRequestAfter, dt);
        task->CompleteTask();
        // Together the two waits come to the end delay plus 0.1, whatever the case, which also
        // gives the next task time to open.
        rt.advance(c.endDelay - c.secondRequestAfter + 0.1, dt);
        EXPECT_FALSE(task->CanComplete);
        if (task == &b) {
            ASSERT_EQ(allComplete.size(), 1u);
            // Completion can only be seen on a frame, so it may be one step late. In the MidDelay
            // case it is due 0.5 after the first request; had the second restarted the delay, it
            // would come at 0.8.
            EXPECT_NEAR(allComplete[0], firstRequest + c.endDelay, dt + 1e-6)
                << "the second request neither repeats nor postpones the completion";
        }
    }
    // Waits longer than another full end delay, so a leftover second completion would have time to
    // show up.
    rt.advance(c.endDelay + 0.5, dt);
    EXPECT_EQ(aCompletions, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "b start"}))
        << "the next task is started once";
    EXPECT_EQ(allComplete.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TaskSequence, RepeatedCompletionTest,
                         ::testing::Values(RepeatedRequest{"SameFrameNoDelay", 0, 0},
                                           RepeatedRequest{"SameFrameWithDelay", 0.5f, 0},
                                           RepeatedRequest{"MidDelay", 0.5f, 0.3},
                                           RepeatedRequest{"LastFrameOfDelay", 0.5f, 0.46}),
                         [](const ::testing::TestParamInfo<RepeatedRequest>& p) {
                             return p.param.name;
                         });

TEST_F(TaskSequenceTest, TaskSwitchedOffDuringItsEndDelayCompletesOnceBackOn) {
    auto& a = Task("a", 0, 0.5f);
    Manager({&a});
    rt.advance(0.1, 0.02);
    a.CompleteTask();
    rt.advance(0.1, 0.02);
    // Only about 0.1 of the 0.5 second delay has passed here, so the completion is still pending
    // when the object goes off.
    a.gameObject().SetActive(false);  // drops the waiting completion with the object's routines
    rt.advance(1.0, 0.02);
    EXPECT_TRUE(allComplete.empty());
    a.gameObject().SetActive(true);
    ASSERT_TRUE(a.CanComplete) << "still running: its completion never happened";
    // The earlier request is gone and a new one is needed. The doubled call must still complete
    // the task once, after a full delay of its own.
    a.CompleteTask();
    a.CompleteTask();
    rt.advance(0.6, 0.02);
    EXPECT_EQ(allComplete.size(), 1u);
}

TEST_F(TaskSequenceTest, EmptyTaskListIsReported) {
    engine::LogCapture log;
    // With no tasks to run, the manager must say so in the log when it starts.
    Manager({});
    rt.frame();
    EXPECT_TRUE(log.Contains("no tasks"));
}

}  // namespace

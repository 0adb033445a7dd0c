/*
 * Checks that an animator-driven menu transition calls its completion once, after the length of
 * the state it plays, and then returns to None. Make() builds a dialog whose Show and Hide states
 * have known lengths, and the tests advance the runtime to just before and just after those
 * lengths. Completions append to a shared list, so a missing, repeated or wrong callback shows up
 * in its contents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRuntime.h"
#include "presentation/transitions/MenuTransition.h"

namespace presentation::transitions {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// "Show" grows the object from 0.5 to 1 over `show` seconds, "Hide" shrinks it over `hide`.
std::shared_ptr<const engine::AnimatorController> Controller(float show, float hide) {
    // The clip's length is also the time of the curve's last key, so the scale reaches its end
    // value just as the state ends.
    auto grow = std::make_shared<engine::AnimationClip>("Show", show);
    grow->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0, 0.5f, show, 1));
    auto shrink = std::make_shared<engine::AnimationClip>("Hide", hide);
    shrink->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0, 1, hide, 0.5f));
    auto controller = std::make_shared<engine::AnimatorController>("Menu");
    // Idle has no clip and so no curve that could write the scale.
    controller->AddState("Idle", nullptr);
    controller->AddState("Show", grow);
    controller->AddState("Hide", shrink);
    return controller;
}

class MenuTransitionTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the runtime already exists when the
    // animation system is installed.
    MenuTransitionTest() { engine::AnimationSystem::Install(); }

    MenuTransition& Make(float show = 0.5f, float hide = 0.3f) {
        engine::GameObject& o = rt.Create("Dialog");
        // The animator gets its controller before the transition is added, because the transition
        // changes the animator as soon as it is created.
        o.AddComponent<engine::Animator>()->SetController(Controller(show, hide));
        return *o.AddComponent<MenuTransition>();
    }
    /// Frames of 1/60 s until `seconds` of real time have passed since the call.
    void Run(double seconds) { rt.advance(seconds); }

    engine::testing::TestRuntime rt;
    std::vector<std::string> done;
};

TEST_F(MenuTransitionTest, ShowCompletesAfterItsStateLengthInRealTimeWhilePaused) {
    MenuTransition& t = Make(0.5f);
    // With game time stopped, the animation and the completion can move forward only on real time.
    engine::Time::SetTimeScale(0);
    t.Show([this] { done.push_back("show"); });
    EXPECT_EQ(t.state, MenuTransitionState::Show);

    // At 0.45 of 0.5 s the linear curve gives 0.5 + 0.5 * 0.9 = 0.95, hence the bound of 0.9
    // below.
    Run(0.45);
    EXPECT_THAT(done, IsEmpty());
    EXPECT_GT(t.transform().localScale().x, 0.9f) << "the animator runs in real time";
    Run(0.1);
    EXPECT_THAT(done, ElementsAre("show"));
    EXPECT_EQ(t.state, MenuTransitionState::None);
    Run(1);
    EXPECT_THAT(done, ElementsAre("show")) << "once";
}

TEST_F(MenuTransitionTest, HideDuringAShowRunsOnlyTheHideCompletion) {
    MenuTransition& t = Make(0.5f, 0.3f);
    t.Show([this] { done.push_back("show"); });
    Run(0.2);
    t.Hide([this] { done.push_back("hide"); });
    EXPECT_EQ(t.state, MenuTransitionState::Hide);
    // The hide is 0.25 s into its 0.3 s, so nothing may have completed. The extra second that
    // follows also passes the point where the show would have ended, which would expose a
    // completion that was not dropped.
    Run(0.25);
    EXPECT_THAT(done, IsEmpty());
    Run(1);
    EXPECT_THAT(done, ElementsAre("hide"));
    EXPECT_EQ(t.state, MenuTransitionState::None);
}

TEST_F(MenuTransitionTest, ALateCompletionOfAnotherStateIsIgnored) {
    MenuTransition& t = Make();
    t.OnShowDone = [this] { done.push_back("show"); };
    t.state = MenuTransitionState::Hide;
    // Calls the show's completion by hand while the state says Hide, as if it had arrived late. It
    // must neither run the callback nor reset the state.
    t.DoShowThings();
    EXPECT_THAT(done, IsEmpty());
    EXPECT_EQ(t.state, MenuTransitionState::Hide);
}

TEST_F(MenuTransitionTest, WithoutAnAnimatorItStillCompletesSoADialogCanClose) {
    engine::LogCapture log;
    MenuTransition& t = *rt.Create("Bare").AddComponent<MenuTransition>();
    t.Hide([this] { done.push_back("hide"); });
    Run(0.05);
    EXPECT_THAT(done, ElementsAre("hide"));
    EXPECT_TRUE(log.Contains("no Animator"));
}

TEST_F(MenuTransitionTest, TheAnimatorIsSwitchedToRealTimeAtCreation) {
    MenuTransition& t = Make();
    EXPECT_EQ(t.GetComponent<engine::Animator>()->updateMode,
              engine::AnimatorUpdateMode::UnscaledTime);
}

}  // namespace
}  // namespace presentation::transitions

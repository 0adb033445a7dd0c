/*
 * Drives the closing task through its fade, camera swap, completion and delayed reset button.
 * Unlike the objective task, this one opens the fade inside StartTask, so the cameras can swap
 * before the start delay is over. Completion then needs both a cleared screen and a finished start
 * delay, followed by the end delay. The tests call the fade's callbacks by hand and read the
 * outcome from the completions list, the analytics counts and the recorded advert calls.
 */
#include "gameplay/tasks/ShowEndingTask.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "gameplay/GameGlobalStatic.h"
#include "tests/gameplay/tasks/TaskTestSupport.h"

namespace gameplay::leveltest {
namespace {

using home::MenuFadeOut;

/// The closing task of a level over the fade menu, with both camera views, a hidden reset button
/// and the character's animator.
class ShowEndingTaskTest : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        defaultCamera = &GameObject::Create("DefaultCamera");
        lastCamera = &GameObject::Create("LastCamera");
        lastCamera->SetActive(false);
        resetButton = &GameObject::Create("ResetButton");
        resetButton->SetActive(false);
        auto controller = std::make_shared<engine::AnimatorController>("model");
        // The task cross-fades to DrinkHoldGlass by name, so the controller needs that state and
        // another one to leave.
        for (const char* state : {"Idle", "DrinkHoldGlass"}) {
            controller->AddState(state, std::make_shared<engine::AnimationClip>(state, 1.0f, true));
        }
        model = GameObject::Create("Model").AddComponent<engine::Animator>().Get();
        model->SetController(controller);
    }

    // All references are set before the start-up frame. When a test wants a fade, FadeMenu has to
    // run first, since StartTask looks for the menu at once.
    ShowEndingTask& Task(float endDelay = 0) {
        auto& task = AddTask<ShowEndingTask>(0.5f, endDelay);
        task.DefaultCamera = Ref<GameObject>(defaultCamera);
        task.LastCamera = Ref<GameObject>(lastCamera);
        task.ResetButton = Ref<GameObject>(resetButton);
        task.Models = model;
        rt.frame();
        task.StartTask();
        return task;
    }

    /// Starts the task, lets the fade cover and clear the screen once the task accepts completion.
    void RunFade(float endDelay = 0) {
        FadeMenu();
        Task(endDelay);
        MenuFadeOut* fade = MenuFadeOut::Instance();
        ASSERT_NE(fade, nullptr) << "the fade opens with the task";
        fade->OnFadeInComplete();
        // Passes the 0.5 second start delay while the screen is still covered, so clearing it
        // below is the last condition and the end delay counts from there.
        rt.advance(0.6);
        fade->OnFadeOutComplete();
    }

    AnalyticsEvents analyticsEvents;
    GameObject* defaultCamera = nullptr;
    GameObject* lastCamera = nullptr;
    GameObject* resetButton = nullptr;
    engine::Animator* model = nullptr;
};

TEST_F(ShowEndingTaskTest, HoldsTheGlassUpAndSwapsTheCamerasBehindTheFade) {
    FadeMenu();
    Task();
    EXPECT_EQ(model->GetCurrentAnimatorStateInfo(0).name, "DrinkHoldGlass");
    EXPECT_TRUE(model->IsInTransition(0)) << "a cross-fade, not a cut";
    MenuFadeOut* fade = MenuFadeOut::Instance();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(defaultCamera->activeSelf());

    fade->OnFadeInComplete();
    EXPECT_FALSE(defaultCamera->activeSelf());
    EXPECT_TRUE(lastCamera->activeSelf());
    // The start delay is over after this, yet the task still waits for the screen to clear.
    rt.advance(0.6);
    EXPECT_TRUE(completions.empty());
    fade->OnFadeOutComplete();
    rt.frame();
    EXPECT_EQ(completions.size(), 1u);
}

// The mode is set to buffet so that a label taken from it would show up in the counts. The banner
// must be the last one asked for and appear exactly once.
TEST_F(ShowEndingTaskTest, TheCompletionIsLabelledRedarWhateverTheModeAndShowsTheEndingBanner) {
    GameGlobalStatic::CurrentGameMode() = "buffet";
    RunFade();
    EXPECT_EQ(analyticsEvents.Count("level_complete"), 1);
    EXPECT_EQ(analyticsEvents.Count("play_mode_redar"), 1);
    EXPECT_EQ(analyticsEvents.Count("play_mode_buffet"), 0);
    EXPECT_EQ(GameGlobalStatic::CurrentGameMode(), "buffet") << "the label is not stored";
    std::vector<std::string> banners = AdPlaces("ShowBanner");
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back(), "ending_mode_redar");
    EXPECT_EQ(std::count(banners.begin(), banners.end(), "ending_mode_redar"), 1);
}

TEST_F(ShowEndingTaskTest, TheResetButtonShowsSixRealSecondsAfterTheCompletion) {
    RunFade(1.0f);
    rt.advance(0.95);
    ASSERT_TRUE(completions.empty()) << "the end delay runs first";
    // 0.95 + 0.1 = 1.05 seconds, just past the end delay of 1.
    rt.advance(0.1);
    ASSERT_EQ(completions.size(), 1u);
    // With game time stopped, only a wait in real time can still show the button.
    engine::Time::SetTimeScale(0);
    // Completion came up to 0.05 seconds before the last check, so at most 5.95 seconds have
    // passed here. The next 0.2 takes the wait past 6.
    rt.advance(5.9);
    EXPECT_FALSE(resetButton->activeSelf());
    rt.advance(0.2);
    EXPECT_TRUE(resetButton->activeSelf());
}

TEST_F(ShowEndingTaskTest, AReloadDuringTheWaitLeavesTheButtonAlone) {
    // A button that outlives the scene shows whether the old task's call still runs.
    engine::DontDestroyOnLoad(*resetButton);
    RunFade();
    rt.frame();
    ASSERT_EQ(completions.size(), 1u);
    rt.advance(3);
    engine::SceneManager::LoadScene("GamePlay");
    // 3 + 4 = 7 seconds since the completion, so a call that survived the reload would have shown
    // the button by now.
    rt.advance(4);
    EXPECT_FALSE(resetButton->activeSelf());
}

TEST_F(ShowEndingTaskTest, WithoutAFadeMenuItSwitchesAtOnceAndCompletesOnceStarted) {
    engine::LogCapture log;
    Task();
    EXPECT_FALSE(defaultCamera->activeSelf());
    EXPECT_TRUE(lastCamera->activeSelf());
    // The cameras have already swapped inside StartTask, but completion still waits for the start
    // delay.
    rt.advance(0.6);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(analyticsEvents.Count("play_mode_redar"), 1);
    EXPECT_EQ(log.Count("ShowEndingTask: no fade menu"), 1u);
}

}  // namespace
}  // namespace gameplay::leveltest

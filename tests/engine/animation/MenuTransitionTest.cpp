/*
 * Runs a menu's show and hide transition with game time stopped, driving scale and opacity
 * together. A component plays a state, reads that state's length and starts a coroutine that sets
 * a flag after the same span of real time. The animator has to use unscaled time too, or the flag
 * would be set while the menu had not moved.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "tests/engine/animation/AnimationTestSupport.h"
#include "tests/engine/animation/MenuTransitionClips.h"

namespace {

using namespace engine;
using engine::testing::AnimationTest;

/// Waits the length of the state it plays, in real time, as a menu's transition does.
struct Transition : Component {
    bool shown = false;
    bool hidden = false;

    void Run(const char* state, bool* done) {
        auto& animator = *GetComponent<Animator>();
        // Must come before the length is read below, since the animator reports the new state at
        // once.
        animator.Play(state, -1, 0);
        // Ends the wait of an earlier call, so a transition that was replaced cannot set its flag
        // late.
        StopAllCoroutines();
        StartCoroutine(Wait(animator.GetCurrentAnimatorStateInfo(0).length, done));
    }
    // `done` is written after the wait, so it must outlive the coroutine; the test passes fields
    // of this same component.
    Routine Wait(float seconds, bool* done) {
        co_yield WaitForSecondsRealtime{seconds};
        *done = true;
    }
};

TEST_F(AnimationTest, MenuShowsAndHidesWhileTheGameIsPaused) {
    GameObject& menu = rt.Create("SettingsDialog");
    auto& sprite = *menu.AddComponent<SpriteRenderer>();
    Animator& animator = AnimatorOn(menu, engine::testing::MenuTransitionController());
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    auto& transition = *menu.AddComponent<Transition>();
    Time::SetTimeScale(0);

    transition.Run("Show", &transition.shown);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 0.25f);
    // A frame of zero length puts the first pose on the menu without using up any of the
    // transition.
    rt.frame(0);
    EXPECT_FLOAT_EQ(menu.transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
    rt.advance(0.125, 0.025);
    EXPECT_NEAR(menu.transform().localScale().y, 0.9f, 1e-4);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-4);
    EXPECT_FALSE(transition.shown);
    // Brings the total to 0.275 s, one step past the length, so that the wait has surely ended
    // when the flag is read.
    rt.advance(0.15, 0.025);
    EXPECT_TRUE(transition.shown);
    EXPECT_FLOAT_EQ(menu.transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(sprite.color.a, 1);

    transition.Run("Hide", &transition.hidden);
    rt.advance(0.275, 0.025);
    EXPECT_TRUE(transition.hidden);
    EXPECT_FLOAT_EQ(menu.transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
}

}  // namespace

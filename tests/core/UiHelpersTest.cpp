/*
 * Exercises the small touch and button helpers by calling their pointer and press handlers
 * directly and moving the clock by hand. The press animation is followed through the transform's
 * scale, and click sounds through a recording player that is registered with ButtonClickSound. The
 * time scale and the registered player are reached through static calls and not through the
 * fixture, so the order of setting, using and ending them matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ButtonClickSound.h"
#include "core/ExtendButton.h"
#include "core/UIButtonOneTouch.h"
#include "core/UIToucher.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/RectTransform.h"

namespace core {
namespace {

using engine::Vector3;

// Stands in for the sound manager, which lives a layer above.
class RecordingClickSound : public engine::Component, public IButtonClickSound {
public:
    std::vector<std::string> played;
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale) override {
        // Notes whether a clip arrived, not which one or how loud.
        played.push_back(clip != nullptr ? "clip" : "null clip");
        (void)volumeScale;
    }
    void PlaySoundDefaultButtonClick() override { played.emplace_back("default"); }
};

class UiHelpersTest : public ::testing::Test {
protected:
    ExtendButton& MakeButton() {
        auto& root = runtime.Create("canvas");
        engine::RectTransform& rect = engine::RectTransform::Create("button", root);
        return *rect.gameObject().AddComponent<ExtendButton>();
    }
    engine::testing::TestRuntime runtime;
    engine::PointerEventData pointer;
};

TEST_F(UiHelpersTest, OneTouchButtonFiresOnlyOnTheFirstPress) {
    auto& object = runtime.Create("once");
    auto once = object.AddComponent<UIButtonOneTouch>();
    int fired = 0;
    once->OnTouch += [&] { ++fired; };
    once->OnTouch += [&] { ++fired; };
    // Two presses with two handlers tell the cases apart: a latch per press gives 2, no latch
    // gives 4, and a latch that stopped after one handler gives 1.
    once->OnPointerDown(pointer);
    once->OnPointerDown(pointer);
    EXPECT_EQ(fired, 2);  // both bound handlers, once
}

TEST_F(UiHelpersTest, ToucherFiresOnEveryPressUntilItsListenersAreCleared) {
    auto& object = runtime.Create("toucher");
    auto toucher = object.AddComponent<UIToucher>();
    int fired = 0;
    toucher->OnTouch += [&] { ++fired; };
    toucher->OnPointerDown(pointer);
    toucher->OnPointerDown(pointer);
    toucher->ClearListeners();
    // The third press finds no listener, so the count stays at the 2 of the earlier presses.
    toucher->OnPointerDown(pointer);
    EXPECT_EQ(fired, 2);
}

TEST_F(UiHelpersTest, PressGrowsOnTheUnscaledClockAndAnEarlyReleaseShrinksFromWhereItGot) {
    ExtendButton& button = MakeButton();
    runtime.frame();
    engine::Time::SetTimeScale(0);  // the press animation ignores a paused game
    button.OnPointerDown(pointer);
    // Longer than the 0.1 s grow, so the scale has settled at its end value of 1.1.
    runtime.advance(0.2);
    EXPECT_NEAR(button.transform().localScale().x, 1.1f, 1e-4f);

    button.OnPointerUp(pointer);
    // Longer than the 0.25 s shrink, so the next press starts from a scale of 1 again.
    runtime.advance(0.3);
    EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-4f);
    button.OnPointerDown(pointer);
    runtime.advance(0.05);  // within the 0.1 s grow
    float reached = button.transform().localScale().x;
    EXPECT_GT(reached, 1.0f);
    EXPECT_LT(reached, 1.1f);
    button.OnPointerUp(pointer);
    // One frame is enough to tell: a grow that was still running would lift the scale above the
    // value reached.
    runtime.frame();
    // The shrink replaced the grow and starts from the scale reached.
    EXPECT_LE(button.transform().localScale().x, reached + 1e-4f);
    // With the frame above, about 0.12 s of the shrink have passed; the 0.2 s that follow bring it
    // to about 0.32 s, past the end.
    runtime.advance(0.1);
    EXPECT_GT(button.transform().localScale().x, 1.0f);  // 0.25 s, not over yet
    runtime.advance(0.2);
    EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-4f);
    // The time scale is global, so it is put back to keep the pause from reaching later tests.
    engine::Time::SetTimeScale(1);
}

TEST_F(UiHelpersTest, ScaleAnimationCanBeSwitchedOff) {
    ExtendButton& button = MakeButton();
    button.IsEnableScaleAnimation = false;
    runtime.frame();
    button.OnPointerDown(pointer);
    runtime.advance(0.2);
    // Exact equality is fine here, because a scale that is never animated keeps its starting value
    // without rounding.
    EXPECT_EQ(button.transform().localScale(), Vector3::one());
}

// The button's own clip is played in the sound manager's tests, which have clips to play.
TEST_F(UiHelpersTest, ClickPlaysTheDefaultSoundAndNothingWithoutASoundPlayer) {
    ExtendButton& button = MakeButton();
    runtime.frame();
    button.Press();  // no player registered: silent, no error

    auto& holder = runtime.Create("sound");
    auto recorder = holder.AddComponent<RecordingClickSound>();
    ButtonClickSound::Register(*recorder);
    button.Press();
    button.IsSoundOnClick = false;
    button.Press();
    // Of the three presses so far, the first had no player and the third had sound switched off,
    // so just the second is recorded.
    EXPECT_EQ(recorder->played, (std::vector<std::string>{"default"}));

    button.IsSoundOnClick = true;
    // Destroys the player at once and not at the end of the frame, so the very next press already
    // has to cope with its absence.
    engine::DestroyImmediate(holder);
    button.Press();  // the player is gone: silent again
    EXPECT_EQ(ButtonClickSound::Current(), nullptr);
}

}  // namespace
}  // namespace core

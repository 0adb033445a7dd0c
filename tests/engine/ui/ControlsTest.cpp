/*
 * Works toggles, a slider and a button through simulated pointer input and checks their values,
 * events and looks. Each test builds its controls on the fixture's canvas, then taps, presses or
 * drags at screen points chosen from the rectangles given. Where a look depends on time or on a
 * parent's state, a frame or more is run before it is read.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

class ControlsTest : public UiTest {
protected:
    ControlsTest() : canvas_(MakeCanvas()) {}
    // The box image is what the pointer hits; the check image is the mark whose visibility follows
    // the toggle. The group may be null for a toggle that stands alone.
    Toggle& MakeToggle(const std::string& name, Rect at, ToggleGroup* group) {
        Image& box = MakeImage(name, canvas_.gameObject(), at);
        Image& check = MakeImage("check", box.gameObject(), {0, 0, 10, 10});
        auto& toggle = *box.gameObject().AddComponent<Toggle>();
        toggle.graphic = &check;
        toggle.SetGroup(group);
        return toggle;
    }
    Canvas& canvas_;
};

TEST_F(ControlsTest, TogglesInAGroupTurnEachOtherOffAndTheLastOneStaysOn) {
    auto& group = *canvas_.gameObject().AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", {0, 0, 50, 50}, &group);
    Toggle& b = MakeToggle("b", {100, 0, 50, 50}, &group);
    std::vector<std::string> changes;
    a.onValueChanged += [&](bool on) { changes.push_back(on ? "a on" : "a off"); };
    b.onValueChanged += [&](bool on) { changes.push_back(on ? "b on" : "b off"); };
    Tap({25, 25});
    Tap({125, 25});
    Tap({125, 25});  // clicking the one that is on keeps it on
    // Turning b on reports a's "off" before b's "on". The third tap changes nothing and so reports
    // nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"a on", "a off", "b on"}));
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    group.allowSwitchOff = true;
    // With switching off allowed, the same tap that was ignored before now turns b off and leaves
    // the group with none on.
    Tap({125, 25});
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlsTest, ACheckMarkShowsOnlyWhileOn) {
    Toggle& t = MakeToggle("t", {0, 0, 50, 50}, nullptr);
    Graphic& check = *t.graphic;
    rt().frame();
    // The mark is hidden through its tint's alpha, and the object itself stays in place. The half
    // second further down leaves time for the change to full alpha to finish.
    EXPECT_FLOAT_EQ(check.tint().a, 0);
    t.SetIsOn(true);
    rt().advance(0.5);
    EXPECT_FLOAT_EQ(check.tint().a, 1);
}

TEST_F(ControlsTest, ASliderFollowsThePointerAndMovesItsFillAndHandle) {
    RectTransform& track = MakeRect("slider", canvas_.gameObject(), {100, 100, 200, 20});
    // Gives the bare rectangle a graphic, so the pointer has something to hit.
    track.gameObject().AddComponent<Image>();
    auto& slider = *track.gameObject().AddComponent<Slider>();
    RectTransform& fillArea = RectTransform::Create("fill area", track);
    // Stretched over the whole track, so anchors from 0 to 1 inside it run from x = 100 to x =
    // 300.
    fillArea.Stretch();
    RectTransform& fill = RectTransform::Create("fill", fillArea);
    fill.Stretch();
    RectTransform& handle = RectTransform::Create("handle", fillArea);
    handle.SetSizeDelta({20, 20});
    slider.fillRect = fill;
    slider.handleRect = handle;
    slider.minValue = 0;
    slider.maxValue = 10;
    std::vector<float> values;
    slider.onValueChanged += [&](float v) { values.push_back(v); };

    // (150 - 100) / 200 is 0.25, times the range of 10 gives 2.5; 250 gives 7.5 in the same way.
    Down({150, 110});  // a quarter along: it jumps there
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    Move({250, 110});  // drags from the first pixel
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    Move({400, 110});  // past the end
    Up({400, 110});
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // The drag past the end is held at 10 and reported once; letting go there adds no further
    // event.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));

    slider.wholeNumbers = true;
    // 3.4 becomes the whole number 3, which is 0.3 of the range. The handle's centre is then at
    // 100 + 0.3 * 200 = 160, and its left edge half of its 20 units before that.
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(handle.anchorMin().x, 0.3f);
    EXPECT_NEAR(handle.GetWorldCorners()[0].x, 100 + 60 - 10, 1e-3f);
}

TEST_F(ControlsTest, AButtonTintsByStateAndGreysOutWhenAGroupDisablesIt) {
    Button& button = MakeButton("b", canvas_.gameObject(), {0, 0, 100, 100});
    // Without a fade the tint changes at once, so colours can be compared right after each input.
    button.colors.fadeDuration = 0;
    Graphic& g = *button.targetGraphic;
    Move({50, 50});
    EXPECT_EQ(g.tint(), button.colors.highlightedColor);
    Down({50, 50});
    EXPECT_EQ(g.tint(), button.colors.pressedColor);
    Up({50, 50});
    // The group sits on the canvas, above the button, so this also checks that being disabled
    // reaches down the hierarchy. The pointer is still over the button, and Disabled must win over
    // the highlight.
    auto& group = *canvas_.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    rt().frame();
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    EXPECT_EQ(g.tint(), button.colors.disabledColor);
}

}  // namespace
}  // namespace engine::uitest

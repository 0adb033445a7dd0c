/*
 * Feeds mouse and touch input into small interfaces built in each test and checks which objects
 * hear about it. Buttons report through click counters or flags. Probes write into a journal
 * shared by the fixture, so an expected list fixes both the events and their order across objects.
 * Later tests cover what decides a hit (overlap, canvas order, clipping) and who owns a press, the
 * interface or the scene behind it. Positions are screen pixels measured from the lower-left
 * corner.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

using Journal = std::vector<std::string>;

// Gives each test a canvas and an empty journal; probes get the journal's address, so it has to be
// a member rather than a local of the helper.
class PointerEventsTest : public UiTest {
protected:
    PointerEventsTest() : canvas_(MakeCanvas()) {}
    GameObject& root() { return canvas_.gameObject(); }

    // The probe sits on the image's own object, and its entries start with that object's name, as
    // in "a:enter".
    EventProbe& Probe(const std::string& name, GameObject& parent, Rect at) {
        Image& image = MakeImage(name, parent, at);
        return *image.gameObject().AddComponent<EventProbe>(&journal_);
    }

    Canvas& canvas_;
    // Nothing clears this during a test, so an expected list must cover all probe events since the
    // test began.
    Journal journal_;
};

TEST_F(PointerEventsTest, APressAndReleaseOnAButtonClicksItOnce) {
    int clicks = 0;
    MakeButton("ok", root(), {100, 100, 80, 40}).onClick += [&] { ++clicks; };
    Tap({120, 110});
    EXPECT_EQ(clicks, 1);
    // A further frame without input shows that the click is not delivered a second time.
    rt().frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ReleasingAwayFromThePressedObjectSendsUpButNoClick) {
    Probe("a", root(), {0, 0, 100, 100});
    Probe("b", root(), {200, 0, 100, 100});
    Down({50, 50});
    Move({250, 50});
    Up({250, 50});
    // The release goes to "a", which took the press, although the pointer is over "b" by then. "b"
    // gets only its enter: without a press it receives neither up nor click.
    EXPECT_EQ(journal_, (Journal{"a:enter", "a:down", "a:exit", "b:enter", "a:up"}));
}

TEST_F(PointerEventsTest, EnterAndExitFollowTheHierarchyUnderThePointer) {
    // The child covers (10, 10) to (60, 60) inside the panel, so (20, 20) lies over both and (100,
    // 100) over the panel alone.
    EventProbe& panel = Probe("panel", root(), {0, 0, 200, 200});
    Probe("child", panel.gameObject(), {10, 10, 50, 50});
    Move({100, 100});
    Move({20, 20});    // into the child: the panel stays entered
    Move({100, 100});  // back out of the child only
    Move({350, 250});  // off everything
    EXPECT_EQ(journal_, (Journal{"panel:enter", "child:enter", "child:exit", "panel:exit"}));
}

TEST_F(PointerEventsTest, ADragPastTheThresholdScrollsTheListAndCancelsTheClickOfItsButton) {
    RectTransform& view = MakeRect("view", root(), {0, 0, 200, 200});
    view.gameObject().AddComponent<Image>();
    auto& scroll = *view.gameObject().AddComponent<ScrollRect>();
    // The top edges line up, as -300 + 500 is the view's height of 200. The item at 300 inside the
    // content therefore starts at y 0 on screen, under the press at (100, 50).
    RectTransform& content = MakeRect("content", view.gameObject(), {0, -300, 200, 500});
    scroll.content = content;
    // With inertia the list could coast after the release, and the second press below relies on
    // where the drag left the item.
    scroll.inertia = false;
    int clicks = 0;
    Button& item = MakeButton("item", content.gameObject(), {0, 300, 200, 100});
    item.onClick += [&] { ++clicks; };
    item.gameObject().AddComponent<EventProbe>(&journal_);

    // Set explicitly because the moves below are chosen around it: 5 pixels stay under it and 40
    // go past it.
    ui().SetDragThreshold(10);
    Down({100, 50});
    Move({100, 55});  // within the threshold: still a press
    EXPECT_TRUE(item.isPointerDown());
    Move({100, 90});
    EXPECT_FALSE(item.isPointerDown());
    EXPECT_TRUE(scroll.isDragging());
    // The content follows the whole 40 pixels from the press point, not just the part beyond the
    // threshold.
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, -300 + 40);
    Up({100, 90});
    EXPECT_EQ(clicks, 0);
    // The pressed item still hears the release after the scroll view has taken over the drag; only
    // the click is dropped.
    EXPECT_EQ(journal_, (Journal{"item:enter", "item:down", "item:up"}));

    // A press that stays within the threshold still clicks.
    Down({100, 90});
    // The item now covers y 40 to 140 because the list moved by 40, so the press at 90 hits it. A
    // move of (3, 3) is about 4.2 pixels, below the threshold of 10.
    Move({103, 93});
    Up({103, 93});
    EXPECT_EQ(clicks, 1);
}

// One change to the upper button and who should get the click afterwards. Both flags false means
// that the upper button swallowed the tap without acting on it.
struct HitCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work only
    // on the two arguments, which belong to the same object.
    void (*arrange)(GameObject& top, Image& topImage);
    bool lowerClicked;
    bool upperClicked;
};

// A lower and an upper button overlap; each case changes the upper one.
const HitCase kHitCases[] = {
    {"top-most takes it", [](GameObject&, Image&) {}, false, true},
    {"not a raycast target", [](GameObject&, Image& image) { image.raycastTarget = false; }, true,
     false},
    {"disabled button blocks",
     [](GameObject& top, Image&) { top.GetComponent<Button>()->interactable = false; }, false,
     false},
    {"group not interactable blocks",
     [](GameObject& top, Image&) { top.AddComponent<CanvasGroup>()->interactable = false; }, false,
     false},
    {"group that does not block lets it through",
     [](GameObject& top, Image&) { top.AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true,
     false},
    {"inactive object", [](GameObject& top, Image&) { top.SetActive(false); }, true, false},
    {"transparent still takes it", [](GameObject&, Image& image) { image.color = Color::clear(); },
     false, true},
};

TEST_F(PointerEventsTest, HitTestingFindsTheTopMostTargetThatTakesThePointer) {
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.name);
        GameObject& holder = RectTransform::Create(c.name, root()).gameObject();
        // Filling the root keeps the holder's local coordinates equal to the screen's, so the tap
        // at (100, 100) falls inside both buttons.
        holder.GetComponent<RectTransform>()->Stretch();
        bool lower = false, upper = false;
        MakeButton("lower", holder, {0, 0, 200, 200}).onClick += [&] { lower = true; };
        Button& top = MakeButton("upper", holder, {50, 50, 100, 100});
        top.onClick += [&] { upper = true; };
        c.arrange(top.gameObject(), *top.GetComponent<Image>());
        Tap({100, 100});
        EXPECT_EQ(lower, c.lowerClicked);
        EXPECT_EQ(upper, c.upperClicked);
        // The callbacks refer to this round's local flags, and the next case taps the same point,
        // so these buttons must be out of reach before the loop goes on.
        holder.SetActive(false);
    }
}

TEST_F(PointerEventsTest, TheCanvasWithTheHighestSortingOrderIsHitFirst) {
    Canvas& dialog = MakeCanvas("dialog", 5);
    bool behind = false, front = false;
    MakeButton("behind", root(), {0, 0, 400, 300}).onClick += [&] { behind = true; };
    MakeButton("front", dialog.gameObject(), {100, 100, 50, 50}).onClick += [&] { front = true; };
    // Changed after both canvases and their buttons exist, so the hit test has to use the current
    // order, 10 against 5, and not the order of creation.
    canvas_.sortingOrder = 10;  // now the first canvas is on top
    Tap({120, 120});
    EXPECT_TRUE(behind);
    EXPECT_FALSE(front);
}

TEST_F(PointerEventsTest, WhatAScrollViewportHidesCannotBePressed) {
    RectTransform& view = MakeRect("view", root(), {0, 0, 200, 100});
    view.gameObject().AddComponent<RectMask2D>();
    bool pressed = false;
    // Half of the row sticks out above the viewport.
    MakeButton("row", view.gameObject(), {0, 50, 200, 100}).onClick += [&] { pressed = true; };
    // The row spans y 50 to 150 and the viewport ends at 100, so 120 is on the row but clipped,
    // while 80 further down is on its visible half.
    Tap({100, 120});
    EXPECT_FALSE(pressed);
    EXPECT_FALSE(ui().Raycast({100, 120}).isValid());
    Tap({100, 80});
    EXPECT_TRUE(pressed);
}

TEST_F(PointerEventsTest, APressThatBeganOnTheInterfaceIsConsumedUntilItsRelease) {
    MakeButton("panel", root(), {0, 0, 100, 100});
    Move({300, 200});
    EXPECT_FALSE(UiSystem::IsPointerConsumed());
    Down({50, 50});
    EXPECT_TRUE(UiSystem::IsPointerOverUi());
    EXPECT_TRUE(UiSystem::IsPointerConsumed());
    Move({300, 200});  // dragged off onto the scene: still the interface's
    EXPECT_FALSE(UiSystem::IsPointerOverUi());
    EXPECT_TRUE(UiSystem::IsPointerConsumed());
    Up({300, 200});
    // The frame of the release still counts as the interface's, so scene code that looks at the
    // release in that frame does not react to it. The next frame lets go.
    EXPECT_TRUE(UiSystem::IsPointerConsumed());
    rt().frame();
    EXPECT_FALSE(UiSystem::IsPointerConsumed());

    // A press that began on the scene stays the scene's over the interface.
    Down({300, 200});
    // Ownership is settled where the press begins; being over the interface later does not change
    // it.
    Move({50, 50});
    EXPECT_TRUE(UiSystem::IsPointerOverUi());
    EXPECT_FALSE(UiSystem::IsPointerConsumed());
    Up({50, 50});
    EXPECT_FALSE(UiSystem::IsPointerConsumed());
}

TEST_F(PointerEventsTest, ALiftedFingerLeavesWhatItWasOver) {
    Probe("valve", root(), {0, 0, 100, 100});
    // A finger does not hover beforehand, so the touch itself produces the enter, and lifting it
    // produces an exit after the click. Both events carry finger id 1, which ties them together.
    Send(InputEvent::TouchDown(1, {50, 50}));
    Send(InputEvent::TouchUp(1, {50, 50}));
    EXPECT_EQ(journal_,
              (Journal{"valve:enter", "valve:down", "valve:up", "valve:click", "valve:exit"}));
}

}  // namespace
}  // namespace engine::uitest

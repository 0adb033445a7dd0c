/*
 * Drives the message and confirm pop-ups through simulated taps and key presses, and checks which
 * callbacks run and whether the pop-up goes away. PopupTest builds on MenuTest: it adds the pop-up
 * templates and a menu with a button, then makes the manager. Callbacks write to the shared
 * journal, which the tests compare with the expected lines. A pop-up is animated, so tests call
 * Settle after showing it and before tapping, and again after closing it before checking that it
 * is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "presentation/menus/MenuLook.h"
#include "presentation/menus/PopupCommon.h"
#include "presentation/menus/PopupMessage.h"
#include "presentation/menus/PopupTemplates.h"
#include "tests/presentation/menus/MenuTestSupport.h"

namespace presentation::menus::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A full screen with one wide button near the bottom, outside any pop-up's panel.
class MenuWithButton : public Menu<MenuWithButton> {
public:
    // Set while the template is built, then used by the Awake of the opened copy and by the test
    // that taps it.
    engine::Ref<engine::Button> button;

protected:
    // Handlers are not copied with a template, so each copy wires its own.
    void Awake() override {
        // This override replaces the base version, so the base's own start-up work has to be
        // called explicitly.
        Menu<MenuWithButton>::Awake();
        button->onClick += [] { Note("MenuWithButton", "play"); };
    }
};

/// The library's pop-ups on a 540 x 960 screen, pressed with the pointer.
class PopupTest : public MenuTest {
protected:
    PopupTest() {
        engine::Screen::SetSize(540, 960);
        engine::UiSystem::Install();
        RegisterPopupTemplates();
        engine::Assets::RegisterTemplate("MenuWithButton", [](engine::GameObject& root) {
            MenuLook::MakeScreen(root);
            auto& menu = *root.AddComponent<MenuWithButton>();
            menu.button = &MenuLook::PushButton(root, "Play", MenuPalette::Accept(), "Play",
                                                {0.5f, 0}, {0, 160}, {900, 160});
        });
        // MakeManager has already listed the standard test screens; this adds three more names
        // before the manager wakes. Their templates are registered above.
        MakeManager([](MenuManager& m) {
            m.AddTemplate(kPopupMessageTemplate);
            m.AddTemplate(kPopupCommonTemplate);
            m.AddTemplate("MenuWithButton");
        });
    }

    /// Presses and releases over the middle of `target`, a frame each.
    void Tap(const engine::Component& target) {
        // Brings the layout up to date first, because the screen point is worked out from the
        // rectangle and a recently shown screen may not have been laid out yet.
        engine::Canvas::ForceUpdateCanvases();
        const auto* rect = target.GetComponent<engine::RectTransform>();
        // A failure here leaves Tap but not the calling test, which carries on with its next line.
        ASSERT_NE(rect, nullptr);
        const engine::Vector2 at = engine::RectTransformUtility::ElementToScreenPoint(*rect);
        input_->Queue(engine::InputEvent::PointerDown(0, at));
        rt.frame();
        input_->Queue(engine::InputEvent::PointerUp(0, at));
        rt.frame();
    }
    /// Past the pop-up's show or hide animation.
    void Settle() { rt.advance(0.4); }
};

TEST_F(PopupTest, EveryAcceptCallbackRunsAndThePopupCloses) {
    PopupMessage* popup = PopupMessage::Show("Unlock the lemon?");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->labelMessage->text, "Unlock the lemon?");
    popup->SetAccept([] { Note("accept", "1"); });
    // A second SetAccept adds to the first and does not replace it; the callbacks run in the order
    // they were added.
    popup->SetAccept([] { Note("accept", "2"); });
    popup->SetCancel([] { Note("cancel", "1"); });
    Settle();

    Tap(*popup->buttonAccept);
    // Checked before Settle: the callbacks run during the tap's own frames and do not wait for the
    // hide animation.
    EXPECT_THAT(Lines(), ElementsAre("accept 1", "accept 2"));
    Settle();
    EXPECT_EQ(PopupMessage::Instance(), nullptr);
    EXPECT_THAT(MenuManager::Instance()->Dialogs(), IsEmpty());
}

TEST_F(PopupTest, TheCloseButtonAndTheBackKeyBothRunTheCancelCallbacks) {
    // The first dialog is the base the back key leaves alone, so a menu lies beneath.
    MenuWithButton::Open();
    // The second round also needs the first pop-up to be fully gone, which the Settle at the end
    // of the loop provides.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "close button");
        Lines().clear();
        PopupMessage* popup = PopupMessage::Show("Hello");
        popup->SetCancel([] { Note("cancel", "1"); });
        Settle();
        if (byKey) {
            PressBack();
        } else {
            Tap(*popup->buttonClose);
        }
        EXPECT_THAT(Lines(), ElementsAre("cancel 1"));
        Settle();
        EXPECT_EQ(PopupMessage::Instance(), nullptr);
    }
}

TEST_F(PopupTest, AMessageWhoseCancelIsDisabledIgnoresTheBackKey) {
    MenuWithButton::Open();
    PopupMessage* popup = PopupMessage::Show("Watch an ad to unlock");
    popup->SetDisableCancel();
    // Registered so that an ignored cancel can be told from one that ran: had it run, the journal
    // would hold "cancel 1".
    popup->SetCancel([] { Note("cancel", "1"); });
    Settle();
    PressBack();
    Settle();
    // The same pointer shows that the pop-up was neither closed nor replaced.
    EXPECT_EQ(PopupMessage::Instance(), popup);
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(PopupTest, AReopenedMessageIsAFreshCopyWithoutTheOldCallbacks) {
    PopupMessage* first = PopupMessage::Show("One");
    first->SetAccept([] { Note("accept", "old"); });
    first->SetLabelButton("Unlock");
    PopupMessage::Hide();
    // Gives the first copy time to close before the second is asked for.
    Settle();

    PopupMessage* second = PopupMessage::Show("Two");
    ASSERT_NE(second, nullptr);
    // The first copy's label was changed to "Unlock", so "OK" shows that the text comes from the
    // template again.
    EXPECT_EQ(second->labelButton->text, "OK");
    Settle();
    Tap(*second->buttonAccept);
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(PopupTest, TheConfirmPopupRunsOnlyTheChosenAnswer) {
    MenuWithButton::Open();
    struct Case {
        const char* name;
        bool accept;
        bool byKey;
        // The whole journal line as Note joins it: "answer" and "yes" become "answer yes".
        const char* expected;
    };
    // The back key counts as a refusal: the third case has byKey set, so it skips the tap and
    // still expects "answer no". Its accept value is not read.
    for (const Case& c :
         {Case{"yes", true, false, "answer yes"}, Case{"no", false, false, "answer no"},
          Case{"back key", false, true, "answer no"}}) {
        SCOPED_TRACE(c.name);
        Lines().clear();
        PopupCommon* popup = PopupCommon::Show(
            "Reset the level?", [] { Note("answer", "yes"); }, [] { Note("answer", "no"); });
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->textDescription->text, "Reset the level?");
        Settle();
        if (c.byKey) {
            PressBack();
        } else {
            Tap(c.accept ? *popup->buttonAccept : *popup->buttonCancel);
        }
        EXPECT_THAT(Lines(), ElementsAre(c.expected));
        Settle();
        EXPECT_EQ(PopupCommon::Instance(), nullptr);
    }
}

TEST_F(PopupTest, APopupKeepsPressesFromTheMenuBeneath) {
    MenuWithButton* menu = MenuWithButton::Open();
    // Shows that the button can be reached at this point; without it, the empty journal at the end
    // would prove nothing.
    Tap(*menu->button);
    EXPECT_THAT(Lines(), ElementsAre("MenuWithButton play"));

    PopupMessage::Show("Busy");
    Settle();
    Lines().clear();
    // Same spot as before, but the button lies outside the panel, so the press now lands on the
    // pop-up's backdrop.
    Tap(*menu->button);
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_NE(PopupMessage::Instance(), nullptr) << "a press on the backdrop does not close it";
}

}  // namespace
}  // namespace presentation::menus::test

/*
 * Checks how a dialog's show and hide animations govern when it really opens and closes. Opening
 * plays the Show state; closing plays Hide and leaves the dialog in the manager's list until that
 * animation ends. Only then does the close complete, the entry go and the screen below become
 * visible. Opening again during the hide must cancel that pending completion.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "presentation/transitions/MenuTransition.h"
#include "tests/presentation/menus/MenuTestSupport.h"

namespace presentation::menus::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Animates in and out; notes whether it was still listed when its close completed.
class DialogAnimated : public JournalDialog<DialogAnimated> {
protected:
    // Looks itself up in the manager's list at the moment of completion, so the journal records
    // whether the entry was removed before or after this call.
    void OnCompleteClose() override {
        const auto& open = MenuManager::Instance()->Dialogs();
        const bool listed = std::any_of(open.begin(), open.end(),
                                        [this](const auto& d) { return d.Get() == this; });
        Note("DialogAnimated", listed ? "complete close while listed" : "complete close unlisted");
    }
};

// Builds a controller with an Idle state that has no clip and two scale animations: 0.8 to 1 over
// `show` seconds, and 1 to 0.8 over `hide` seconds.
std::shared_ptr<const engine::AnimatorController> ShowHide(float show, float hide) {
    auto controller = std::make_shared<engine::AnimatorController>("Popup");
    controller->AddState("Idle", nullptr);
    auto grow = std::make_shared<engine::AnimationClip>("Show", show);
    grow->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0, 0.8f, show, 1));
    controller->AddState("Show", grow);
    auto shrink = std::make_shared<engine::AnimationClip>("Hide", hide);
    shrink->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0, 1, hide, 0.8f));
    controller->AddState("Hide", shrink);
    return controller;
}

class DialogTransitionTest : public MenuTest {
protected:
    DialogTransitionTest() {
        engine::AnimationSystem::Install();
        engine::Assets::RegisterTemplate("DialogAnimated", [](engine::GameObject& root) {
            root.AddComponent<engine::Canvas>();
            // Showing takes 0.25 s and hiding 0.5 s; the times advanced in the tests below are
            // chosen around these lengths.
            root.AddComponent<engine::Animator>()->SetController(ShowHide(0.25f, 0.5f));
            root.AddComponent<transitions::MenuTransition>();
            root.AddComponent<DialogAnimated>();
        });
    }
    MenuManager& Manager() {
        return MakeManager([](MenuManager& m) { m.AddTemplate("DialogAnimated"); });
    }
};

TEST_F(DialogTransitionTest, OpeningPlaysTheShowState) {
    Manager();
    DialogAnimated* d = DialogAnimated::Open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->menuTransition);
    EXPECT_EQ(d->menuTransition->state, transitions::MenuTransitionState::Show);
    EXPECT_EQ(d->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name, "Show");
}

TEST_F(DialogTransitionTest, ADialogStaysListedUntilItsHideEndsAndCompletesItsCloseFirst) {
    MenuManager& manager = Manager();
    MenuA::Open();
    DialogAnimated::Open();
    // This is longer than the 0.25 s show, so the close starts from a fully opened dialog.
    rt.advance(0.3);
    engine::Time::SetTimeScale(0);  // a paused game still closes its pop-ups
    Lines().clear();
    DialogAnimated::Close();
    // At 0.45 s the 0.5 s hide is still running, so nothing may be reported yet. The next 0.1 s
    // takes it past the end.
    rt.advance(0.45);
    EXPECT_EQ(manager.Dialogs().size(), 1u);
    EXPECT_THAT(Lines(), IsEmpty());

    rt.advance(0.1);
    EXPECT_THAT(Lines(),
                ElementsAre("DialogAnimated complete close while listed", "MenuA visible"));
    EXPECT_THAT(manager.Dialogs(), IsEmpty());
    // The destroyed instance is checked after one more frame, although the list is already empty.
    rt.frame();
    EXPECT_EQ(DialogAnimated::Instance(), nullptr);
}

TEST_F(DialogTransitionTest, ReopeningDuringTheHideKeepsTheDialogOpen) {
    MenuManager& manager = Manager();
    DialogAnimated* d = DialogAnimated::Open();
    rt.advance(0.3);
    DialogAnimated::Close();
    // The dialog is reopened 0.2 s into the hide, and Open returns the same instance. Waiting a
    // further second passes the point where the abandoned hide would have removed it.
    rt.advance(0.2);
    EXPECT_EQ(DialogAnimated::Open(), d);
    rt.advance(1);
    EXPECT_EQ(manager.Dialogs().size(), 1u) << "the show cancelled the hide's completion";
    EXPECT_EQ(DialogAnimated::Instance(), d);
}

}  // namespace
}  // namespace presentation::menus::test

/*
 * Checks a menu transition that runs lists of fade, move and scale tweens, and completes when the
 * last of them has ended. Make() fills the lists with entries of different lengths on one dialog
 * and its child panel, and the tests read the values straight from those objects. Every component
 * shares the same dialog, so a tween left running by an earlier call would show up as a wrong end
 * value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "presentation/transitions/MenuTweenTransition.h"

namespace presentation::transitions {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MenuTweenTransitionTest : public ::testing::Test {
protected:
    MenuTweenTransitionTest() {
        root = &rt.Create("Dialog");
        group = &*root->AddComponent<engine::CanvasGroup>();
        panel = &engine::RectTransform::Create("Panel", *root);
    }

    /// In: fade 0 -> 1 over 0.2 s, slide up from -300 over 0.4 s after 0.1 s, scale 0.5 -> 1
    /// over 0.3 s. Out: fade 1 -> 0 over 0.25 s.
    MenuTweenTransition& Make() {
        auto& t = *root->AddComponent<MenuTweenTransition>();
        // An entry lists its target, start value, end value, duration and delay. The slide ends
        // last, at 0.1 + 0.4 = 0.5 s, and so sets the length of the whole show.
        t.alphaInObjects.push_back({group, 0, 1, 0.2f, 0});
        t.moveInObjects.push_back({panel, {0, -300}, {0, 0}, 0.4f, 0.1f});
        t.scaleInObjects.push_back({&panel->transform(), {0.5f, 0.5f, 1}, {1, 1, 1}, 0.3f, 0});
        t.alphaOutObjects.push_back({group, 1, 0, 0.25f, 0});
        return t;
    }

    engine::testing::TestRuntime rt;
    engine::GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* panel = nullptr;
    std::vector<std::string> done;
};

TEST_F(MenuTweenTransitionTest, ShowStartsEveryEntryAtItsStartAndCompletesAfterTheLastOne) {
    MenuTweenTransition& t = Make();
    t.Show([this] { done.push_back("show"); });
    // No frame has run yet, so Show() itself must apply the start values, even for the slide that
    // waits 0.1 s. Otherwise the panel would be seen at its end position first.
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -300);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.5f);

    rt.advance(0.45);
    EXPECT_THAT(done, IsEmpty()) << "the slide ends at 0.5 s";
    rt.advance(0.1);
    EXPECT_THAT(done, ElementsAre("show"));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
    EXPECT_EQ(t.state, MenuTransitionState::None);
}

TEST_F(MenuTweenTransitionTest, RealTimeUnlessAskedForGameTime) {
    struct Case {
        bool indie;
        bool completes;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.indie ? "real time" : "game time");
        // Both passes put a component on the same dialog, so each one is destroyed before the next
        // is made.
        MenuTweenTransition& t = Make();
        t.IsIndieUpdate = c.indie;
        engine::Time::SetTimeScale(0);
        bool shown = false;
        t.Show([&] { shown = true; });
        rt.advance(1);
        EXPECT_EQ(shown, c.completes);
        engine::Time::SetTimeScale(1);
        // The unfinished game-time show still holds a reference to `shown`, so the component goes
        // before that local leaves scope.
        engine::DestroyImmediate(t);
    }
}

TEST_F(MenuTweenTransitionTest, HideDuringAShowDropsTheShowAndEndsAtTheOutValues) {
    MenuTweenTransition& t = Make();
    t.Show([this] { done.push_back("show"); });
    rt.advance(0.1);
    t.Hide([this] { done.push_back("hide"); });
    // One second passes the end of both the hide's 0.25 s fade and the show's tweens. Had the
    // show's fade survived, it could have brought alpha back towards 1.
    rt.advance(1);
    EXPECT_THAT(done, ElementsAre("hide"));
    EXPECT_FLOAT_EQ(group->alpha, 0) << "the show's fade no longer fights the hide";
}

TEST_F(MenuTweenTransitionTest, WithNoEntriesTheHideStillCompletes) {
    auto& t = *root->AddComponent<MenuTweenTransition>();
    // There is no tween whose end could trigger the callback, so an empty list needs its own way
    // to complete.
    t.Hide([this] { done.push_back("hide"); });
    rt.advance(0.05);
    EXPECT_THAT(done, ElementsAre("hide"));
}

TEST_F(MenuTweenTransitionTest, EntriesWithDestroyedTargetsAreDroppedAtCreation) {
    engine::GameObject& gone = rt.Create("Gone");
    auto* goneGroup = &*gone.AddComponent<engine::CanvasGroup>();
    engine::GameObject& holder = rt.Create("Holder");
    // An inactive holder delays the component's creation step until SetActive(true), which leaves
    // time to fill the lists and destroy the targets first.
    holder.SetActive(false);
    auto& t = *holder.AddComponent<MenuTweenTransition>();
    // The second entry has a living target and must survive, which shows that the list is filtered
    // and not just cleared.
    t.alphaInObjects = {{goneGroup, 0, 1, 0.2f, 0}, {group, 0, 1, 0.2f, 0}};
    t.alphaOutObjects = {{goneGroup, 1, 0, 0.2f, 0}};
    t.moveInObjects = {{&engine::RectTransform::Create("Moved", gone), {}, {}, 0.2f, 0}};
    t.scaleOutObjects = {{&gone.transform(), {}, {}, 0.2f, 0}};
    // Destroys the group, the transform and the child panel "Moved" together, so one call leaves
    // dead targets in all four lists.
    engine::DestroyImmediate(gone);

    holder.SetActive(true);
    ASSERT_EQ(t.alphaInObjects.size(), 1u);
    EXPECT_EQ(t.alphaInObjects[0].target.Get(), group);
    EXPECT_THAT(t.alphaOutObjects, IsEmpty());
    EXPECT_THAT(t.moveInObjects, IsEmpty());
    EXPECT_THAT(t.scaleOutObjects, IsEmpty());
}

TEST_F(MenuTweenTransitionTest, ACopyAnimatesItsOwnObjects) {
    MenuTweenTransition& t = Make();
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*root);
    ASSERT_TRUE(copy);
    auto* copied = copy->GetComponent<MenuTweenTransition>();
    auto* copiedGroup = copy->GetComponent<engine::CanvasGroup>();
    // Instantiate points references inside the copied hierarchy at the copies, so the entry must
    // name the copy's own group.
    EXPECT_EQ(copied->alphaInObjects[0].target.Get(), copiedGroup);
    // A null completion is allowed. The start values are applied within the call, so no time has
    // to pass before the checks.
    copied->Show(nullptr);
    EXPECT_FLOAT_EQ(copiedGroup->alpha, 0);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "the original is left alone";
    (void)t;
}

}  // namespace
}  // namespace presentation::transitions

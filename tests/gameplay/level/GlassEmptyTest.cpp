/*
 * Checks when a level reports a finished drink. CheckGlassEmpty starts a check whose result shows
 * after a frame, and the report goes out once for each emptying: as an event, a sound, a log line
 * and a level completion. Liquid in the scene or a topping in the glass holds it back, and a new
 * pour or a new topping arms it again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Objects.h"
#include "tests/gameplay/level/LevelTestSupport.h"

namespace gameplay::leveltest {
namespace {

/// What a finished drink shows: the event, the sound, the log line and the level completion.
class GlassEmptyTest : public LevelTest {
protected:
    // Takes a snapshot of the two totals since the start of the test. It must be called again
    // after each step, as the fields do not follow by themselves.
    void Count() {
        completions = analyticsEvents.Count("level_complete");
        logged = static_cast<int>(log.Count("Glass is null"));
    }

    engine::LogCapture log;
    AnalyticsEvents analyticsEvents;
    EventCounter<GameEvents::OnDrinkAllEvent> drunk;
    int completions = 0;
    int logged = 0;
};

TEST_F(GlassEmptyTest, ALeftToppingKeepsTheDrinkUnfinishedEvenWithoutLiquid) {
    Launch(Recipe({&cola}, {&ice}));
    // The single topping lands at about 1.25 s, so it is in the glass by now.
    rt.advance(1.5);
    ASSERT_EQ(manager->itemSpawnPos->childCount(), 1);
    manager->CheckGlassEmpty();
    rt.frame();
    EXPECT_TRUE(drunk.seen.empty());
    Count();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(logged, 0);
}

TEST_F(GlassEmptyTest, ChecksOfOneEmptyingReportItOnceAndANewPourReportsAgain) {
    Launch(Recipe({&cola}, {&ice}));
    rt.advance(1.5);
    // The drinking point removes the topping, then several checks start in the same frame.
    engine::Destroy(manager->itemSpawnPos->GetChild(0).gameObject());
    // Remembered so that the comparison below measures just the sound added by the report.
    int voices = Voices();
    for (int i = 0; i < 3; ++i) manager->CheckGlassEmpty();
    // The three checks were started before any of them could report; together they may produce one
    // report.
    rt.frame();
    manager->CheckGlassEmpty();  // a later check of the same emptying
    rt.frame();
    EXPECT_EQ(drunk.seen.size(), 1u);
    EXPECT_EQ(Voices(), voices + 1) << "one \"DrinkComplete\"";
    Count();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(logged, 1);
    EXPECT_TRUE(manager->GlassIsEmpty);

    // Pour again; once the liquid has run out, the next emptying is reported.
    Press(Valve(0));
    rt.advance(0.2);
    Release(Valve(0));
    EXPECT_FALSE(manager->GlassIsEmpty);
    manager->CheckGlassEmpty();
    rt.frame();
    EXPECT_EQ(drunk.seen.size(), 1u) << "liquid is still in the scene";
    // Drops live for 0.5 s in this fixture, so this outlasts the last one poured.
    rt.advance(1.5);
    ASSERT_FALSE(spawners[0]->HadWaterOnScene());
    manager->CheckGlassEmpty();
    manager->CheckGlassEmpty();
    rt.frame();
    EXPECT_EQ(drunk.seen.size(), 2u);
    Count();
    EXPECT_EQ(completions, 2);
}

TEST_F(GlassEmptyTest, ANewToppingMakesANewEmptyingButAStrawDoesNot) {
    Launch(Recipe({&cola}));
    manager->CheckGlassEmpty();
    rt.frame();
    ASSERT_EQ(drunk.seen.size(), 1u) << "nothing was ever poured: empty at once";
    // A straw goes to its own point and does not count as something to drink, so the emptying
    // already reported still stands.
    manager->SpawnComponent(straw, false);
    manager->CheckGlassEmpty();
    rt.frame();
    EXPECT_EQ(drunk.seen.size(), 1u);
    manager->SpawnComponent(ice, false);
    // The topping is removed at once. Having been added is enough to make the next check report
    // again.
    engine::Destroy(manager->itemSpawnPos->GetChild(0).gameObject());
    manager->CheckGlassEmpty();
    rt.frame();
    EXPECT_EQ(drunk.seen.size(), 2u);
}

TEST_F(GlassEmptyTest, ACheckMarksTheDrinkingPointWindowForHalfASecond) {
    Launch(Recipe({&cola}));
    manager->CheckGlassEmpty();
    EXPECT_TRUE(manager->IsDestroyWater);
    // The window lasts 0.5 s: still open after 0.45 s, closed after 0.55 s, with its timer back at
    // zero.
    rt.advance(0.45);
    EXPECT_TRUE(manager->IsDestroyWater);
    rt.advance(0.1);
    EXPECT_FALSE(manager->IsDestroyWater);
    EXPECT_FLOAT_EQ(manager->CheckDestroyWaterTimer, 0);
}

TEST_F(LevelTest, StrawsGoToTheirOwnPointAndCanAllBeRemoved) {
    Launch(Recipe({&cola}));
    manager->SpawnComponent(straw, false);
    // The second argument differs between the two calls, yet both straws end up at the straw
    // point.
    manager->SpawnComponent(straw, true);
    EXPECT_EQ(manager->strawSpawnPos->childCount(), 2);
    EXPECT_EQ(manager->itemSpawnPos->childCount(), 0);
    manager->RemoveAllStraw();
    rt.frame();
    EXPECT_EQ(manager->strawSpawnPos->childCount(), 0);
    manager->strawSpawnPos = nullptr;
    manager->SpawnComponent(straw, false);
    EXPECT_EQ(manager->itemSpawnPos->childCount(), 1) << "without a straw point, the item point";
    // With no straw point set there is nothing to look through; the call just has to return.
    manager->RemoveAllStraw();
}

}  // namespace
}  // namespace gameplay::leveltest

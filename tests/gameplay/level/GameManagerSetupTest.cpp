/*
 * Checks how a level sets itself up from the selected recipe and how its valves, toppings, glass
 * and restart behave. A test builds a recipe, passes it to Launch, which loads the scene and runs
 * two frames, and then lets time pass, because the valves are wired and the toppings placed only
 * after a wait of about a second. Valve k and currentWaterSpawner[k] belong together, and many
 * checks rest on that pairing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "gameplay/SaveManager.h"
#include "tests/gameplay/level/LevelTestSupport.h"

namespace gameplay::leveltest {
namespace {

// The liquids of a recipe, in the scene's order, and the x and y scale expected for their valves.
struct LiquidCase {
    std::vector<std::string> keys;
    float valveScale;
};

class GameManagerSetupTest : public LevelTest, public ::testing::WithParamInterface<LiquidCase> {
protected:
    // Maps a key to the fixture's catalogue item. It knows the three liquids that have a spawner
    // and returns null for other keys, so a new case needs its liquid listed here.
    Ingredient* Liquid(const std::string& key) {
        for (Ingredient* l : {&cola, &milk, &juice}) {
            if (l->Key() == key) return l;
        }
        return nullptr;
    }
};

TEST_P(GameManagerSetupTest, EachRecipeLiquidGetsAValveCopyWithItsSpawnerJustBelow) {
    const LiquidCase& c = GetParam();
    std::vector<Ingredient*> liquids;
    for (const auto& key : c.keys) liquids.push_back(Liquid(key));
    Launch(Recipe(liquids));
    rt.frame();

    // The valves in use are copies; the template they were made from must be hidden or it would
    // take up a place in the row.
    EXPECT_FALSE(valveTemplate->gameObject().activeSelf());
    ASSERT_EQ(manager->ButtonValveWaters.size(), c.keys.size());
    ASSERT_EQ(manager->currentWaterSpawner.size(), c.keys.size());
    for (auto* s : spawners) {
        bool inRecipe =
            std::find(c.keys.begin(), c.keys.end(), s->gameObject().name) != c.keys.end();
        EXPECT_EQ(s->gameObject().activeSelf(), inRecipe) << s->gameObject().name;
    }
    // Starts far to the left so that the first valve passes. Later ones must lie further right,
    // which fails if the spawners are placed before the row is laid out.
    float previousX = -1e9f;
    for (size_t k = 0; k < c.keys.size(); ++k) {
        TouchButton& valve = Valve(k);
        liquid::Hydrell_Spawner& spawner = *manager->currentWaterSpawner[k];
        EXPECT_TRUE(valve.gameObject().activeInHierarchy());
        EXPECT_EQ(valve.transform().parent(), &valveParent->transform());
        EXPECT_FLOAT_EQ(valve.transform().localScale().x, c.valveScale);
        EXPECT_FLOAT_EQ(valve.transform().localScale().y, c.valveScale);
        EXPECT_FLOAT_EQ(valve.transform().localScale().z, 1);
        auto* tint = valve.GetComponent<WaterValve>()->Color.Get();
        // Red alone is enough to tell the spawners apart: the fixture gives cola 0.4, milk 0.5 and
        // juice 0.6.
        EXPECT_FLOAT_EQ(tint->color.r, spawner.FillColor.r) << "valve " << k;

        // The spawner sits 1.5 units below where the camera sees the valve.
        engine::Vector3 p = valve.GetValvePosition();
        // The camera stands at z = -10, so a depth of 10 reaches the plane z = 0. The screen shows
        // 80 pixels per unit: a valve at screen y 640 is seen at (640 - 400) / 80 = 3, and its
        // spawner belongs at 1.5.
        engine::Vector3 seen = camera->ScreenToWorldPoint({p.x, p.y, 10});
        EXPECT_NEAR(spawner.transform().position().x, seen.x, 1e-3f);
        EXPECT_NEAR(spawner.transform().position().y, seen.y - 1.5f, 1e-3f);
        EXPECT_FLOAT_EQ(spawner.transform().position().z, 0);
        EXPECT_GT(spawner.transform().position().x, previousX) << "laid out in a row first";
        previousX = spawner.transform().position().x;
    }
}

// One or two valves are enlarged to 1.35; three keep their normal size.
INSTANTIATE_TEST_SUITE_P(Liquids, GameManagerSetupTest,
                         ::testing::Values(LiquidCase{{"milk"}, 1.35f},
                                           LiquidCase{{"cola", "juice"}, 1.35f},
                                           LiquidCase{{"cola", "milk", "juice"}, 1.0f}));

TEST_F(LevelTest, ValvesPairWithSpawnersByKeyAndALiquidWithoutSpawnerIsSkipped) {
    engine::LogCapture log;
    // The recipe lists juice before cola, the reverse of the scene, and puts a liquid without a
    // spawner between them.
    Launch(Recipe({&juice, &lava, &cola}));
    rt.frame();
    EXPECT_TRUE(log.Contains("'lava' has no spawner"));
    // Spawners pair in the scene's order; each valve wears its own spawner's colour.
    ASSERT_EQ(manager->ButtonValveWaters.size(), 2u);
    ASSERT_EQ(manager->currentWaterSpawner.size(), 2u);
    // Valve 0 gets cola and valve 1 gets juice, which is spawner 2. Indexing by recipe position
    // would swap them.
    EXPECT_EQ(manager->currentWaterSpawner[0].Get(), spawners[0]);
    EXPECT_EQ(manager->currentWaterSpawner[1].Get(), spawners[2]);
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_FLOAT_EQ(Valve(k).GetComponent<WaterValve>()->Color->color.r,
                        manager->currentWaterSpawner[k]->FillColor.r);
    }
    rt.advance(1.1);
    Press(Valve(1));
    EXPECT_TRUE(spawners[2]->IsSpawning);
    EXPECT_FALSE(spawners[0]->IsSpawning);
    Release(Valve(1));
    EXPECT_FALSE(spawners[2]->IsSpawning);
}

TEST_F(LevelTest, ValvesPourOnlyOnceTheSetUpHasWiredThem) {
    Launch(Recipe({&cola, &milk}));
    Press(Valve(1));
    EXPECT_FALSE(spawners[1]->IsSpawning) << "pressed before the 1 s wait is over";
    Release(Valve(1));
    // The frames already run for Launch, Press and Release add to this second, so the wait is over
    // for certain.
    rt.advance(1.0);
    Press(Valve(1));
    EXPECT_TRUE(Valve(1).isTouching);
    EXPECT_TRUE(spawners[1]->IsSpawning);
    EXPECT_FALSE(manager->GlassIsEmpty);
    EXPECT_TRUE(sound->pour->isPlaying());
    // A second finger on the other valve: releasing it pauses the one shared pouring loop even
    // while the first valve is held.
    engine::PointerEventData finger;
    // The handler is called directly because Press uses pointer 0, which is still down on the
    // other valve.
    Valve(0).OnPointerDown(finger);
    rt.frame();
    EXPECT_TRUE(spawners[0]->IsSpawning);
    Valve(0).OnPointerUp(finger);
    EXPECT_FALSE(sound->pour->isPlaying());
    EXPECT_TRUE(spawners[1]->IsSpawning);
}

TEST_F(LevelTest, UseWaterPoursEveryLiquidForTwoAndAHalfRealSeconds) {
    engine::Time::SetTimeScale(0.5f);  // real time, not game time
    Launch(Recipe({&cola, &juice}, {}, nullptr, true));
    EXPECT_TRUE(spawners[0]->IsSpawning);
    EXPECT_TRUE(spawners[2]->IsSpawning);
    EXPECT_FALSE(spawners[1]->IsSpawning);
    // At half speed, 2.4 real seconds are just 1.2 game seconds. The stop expected by 2.55 s shows
    // that the pour does not wait for 2.5 game seconds.
    rt.advance(2.4);
    EXPECT_TRUE(spawners[0]->IsSpawning);
    rt.advance(0.15);
    EXPECT_FALSE(spawners[0]->IsSpawning);
    EXPECT_FALSE(spawners[2]->IsSpawning);
    engine::Time::SetTimeScale(1);
}

TEST_F(LevelTest, ToppingsArePlacedAQuarterSecondApartAfterTheFirstSecond) {
    std::vector<double> placed;
    EventCounter<GameEvents::OnSelectItem> selected;
    Launch(Recipe({&cola}, {&ice, &mint, &ice}, &mug));
    // Event 0: the slot's first glass at creation; event 1: the recipe's glass when set-up
    // starts.
    ASSERT_EQ(selected.seen.size(), 2u);
    double start = rt.time();
    int children = 0;
    while (rt.time() - start < 2.5) {
        // Watching the child count after each frame gives the time of each placement to within one
        // frame, which the tolerance of one and a half frames allows for.
        rt.frame();
        int now = manager->itemSpawnPos->childCount();
        if (now != children) placed.push_back(rt.time() - start);
        children = now;
    }
    ASSERT_EQ(placed.size(), 3u);
    const double frame = 1.0 / 60;
    // One second of waiting, then a quarter of a second before each topping: 1.25, 1.5 and 1.75.
    EXPECT_NEAR(placed[0], 1.25, 1.5 * frame);
    EXPECT_NEAR(placed[1], 1.50, 1.5 * frame);
    EXPECT_NEAR(placed[2], 1.75, 1.5 * frame);
    // The two glass events from the launch plus one for each of the three toppings.
    EXPECT_EQ(selected.seen.size(), 5u);
    EXPECT_FALSE(selected.seen.back().IsDontShowInter);
    // Placed at the point's x and y, on the plane z = 0, as its children.
    engine::Transform& first = manager->itemSpawnPos->GetChild(0);
    EXPECT_FLOAT_EQ(first.position().x, 0.5f);
    EXPECT_FLOAT_EQ(first.position().y, -2);
    EXPECT_FLOAT_EQ(first.position().z, 0);
}

TEST_F(LevelTest, TheRecipeGlassReplacesTheStartGlass) {
    Launch(Recipe({&cola}, {}, &flute));
    rt.frame();
    // A count of one shows that the start glass is gone, not merely covered by the new one.
    ASSERT_EQ(glassManager->transform().childCount(), 1);
    EXPECT_EQ(glassManager->transform().GetChild(0).gameObject().name, "flute(Clone)");
}

TEST_F(LevelTest, WithoutLiquidsTheSingleValvePoursTheSelectedSpawner) {
    Launch(Recipe({}, {}, &mug));
    EXPECT_TRUE(manager->ButtonValveWaters.empty());
    EXPECT_TRUE(valveTemplate->gameObject().activeSelf());
    rt.advance(1.1);
    // Steps down from index 0 and wraps to 2, the last of three spawners. The former spawner is
    // switched off and the new one on.
    manager->LeftWater();  // from the first spawner to the last
    EXPECT_EQ(manager->currentWaterIndex, 2);
    EXPECT_FALSE(spawners[0]->gameObject().activeSelf());
    EXPECT_TRUE(spawners[2]->gameObject().activeSelf());
    Press(*valveTemplate->TouchButton);
    EXPECT_TRUE(spawners[2]->IsSpawning);
    manager->RightWater();  // wraps to 0 and ends the touch
    EXPECT_FALSE(sound->pour->isPlaying());
    EXPECT_FALSE(spawners[2]->gameObject().activeSelf());
    EXPECT_EQ(manager->currentWaterIndex, 0);
    EXPECT_EQ(manager->currentWaterSpawner.size(), 2u);
    EXPECT_FLOAT_EQ(valveTemplate->Color->color.r, spawners[0]->FillColor.r);
}

TEST_F(LevelTest, WithoutARecipeNothingIsWiredToTheValve) {
    Launch(nullptr);
    rt.advance(1.5);
    Press(*valveTemplate->TouchButton);
    for (auto* s : spawners) EXPECT_FALSE(s->IsSpawning);
}

TEST_F(LevelTest, BadValveIndexesAreLoggedAndIgnored) {
    engine::LogCapture log;
    Launch(Recipe({&cola}));
    // The recipe has one liquid, so 0 is the sole valid valve index; the level has three spawners,
    // so 9 is out of range there too.
    manager->StartSpawnWater(5);
    manager->StopSpawnWater(3);
    manager->SetWaterEnable(9);
    EXPECT_TRUE(log.Contains("no liquid spawner for valve 5"));
    EXPECT_TRUE(log.Contains("no liquid spawner 9 to enable"));
    // A refused pour must not mark the glass as filled.
    EXPECT_TRUE(manager->GlassIsEmpty);
}

TEST_F(LevelTest, EveryLaunchCountsAPlayAndRestartReloadsTheLevelAfterAnInterstitial) {
    // Lets the ad requests reach the recorder, where AdPlaces reads them.
    ads->IsDisableAds = false;
    AnalyticsEvents analyticsEvents;
    Launch(Recipe({&cola}));
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(SaveManager::GetPlayTimes(), 1);
    manager->Restart();
    // The reload needs the same two frames as Launch before the new controller has started.
    rt.frame();
    rt.frame();
    EXPECT_EQ(SaveManager::GetPlayTimes(), 2);
    EXPECT_EQ(AdPlaces("ShowUILoadingAds"), std::vector<std::string>{"restart_game"});
    EXPECT_EQ(AdPlaces("ShowBanner"), (std::vector<std::string>{"start_game", "start_game"}));
    EXPECT_NE(GameManager::instance(), nullptr);
    EXPECT_EQ(analyticsEvents.Count("level_start"), 2);
    // The restart replaced the controller, so the rest works on the current instance.
    manager = GameManager::instance();
    manager->BackToHome();
    rt.frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Home");
    EXPECT_EQ(GameManager::instance(), nullptr);
}

}  // namespace
}  // namespace gameplay::leveltest

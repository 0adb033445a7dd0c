// The "GamePlay" level as a player meets it: the recipe's glass, valves in the liquids' colours
// over spouts that pour into the glass, the toppings of a drink recipe floating in it, the task
// hints and lists in order, and the way back home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/catalogue/LiquidStyle.h"
#include "content/level/LevelStateHash.h"
#include "content/scenes/GamePlayInterface.h"
#include "content/scenes/GamePlayWorld.h"
#include "engine/core/Objects.h"
#include "engine/core/Service.h"
#include "engine/core/StateHash.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "gameplay/SaveManager.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GlassManager.h"
#include "gameplay/ui/IngredientButton.h"
#include "gameplay/ui/TouchButton.h"
#include "gameplay/ui/WaterValve.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"
#include "tests/content/scenes/GamePlayTestSupport.h"

namespace content {
namespace {

using gameplay::GameManager;
namespace layout = level_layout;

// Each test gets a fresh `LevelRuntime`, which starts on the home screen; the test then enters the
// level through `Play`. The static helpers search the objects of whatever scene is loaded at the
// time of the call, so their results must be fetched again after a scene change.
class GamePlaySceneTest : public ::testing::Test {
protected:
    static GameManager& Game() { return *GameManager::instance(); }
    // Keeps the order of the search. The recipe test relies on it, pairing the valve at index k
    // with the spawner at index k.
    static std::vector<gameplay::WaterValve*> ShownValves() {
        std::vector<gameplay::WaterValve*> shown;
        for (auto* valve : engine::FindObjectsOfType<gameplay::WaterValve>()) {
            if (valve->gameObject().activeInHierarchy()) shown.push_back(valve);
        }
        return shown;
    }
    // Looks through RectTransforms only, so a world object of the same name does not count as
    // shown interface.
    static bool Shown(const char* name) {
        for (auto* rect : engine::FindObjectsOfType<engine::RectTransform>()) {
            if (rect->gameObject().name == name) return true;
        }
        return false;
    }
    // Counts particles that report themselves active, since a particle object can exist without
    // being part of the liquid.
    static int LiveParticles() {
        int live = 0;
        for (auto* p : engine::FindObjectsOfType<liquid::MetaballParticleClass>())
            live += p->Active();
        return live;
    }

    testing::LevelRuntime level;
};

TEST_F(GamePlaySceneTest, TheRecipesLiquidsGetValvesInTheirColoursThatPourIntoTheGlass) {
    struct Case {
        const char* recipe;
        size_t liquids;
        float scale;
    };
    // One or two valves are drawn at 1.35 of their size; three have to share the width and stay at
    // 1.0.
    const Case cases[] = {
        {"ocean_splash", 1, 1.35f}, {"sunrise_punch", 2, 1.35f}, {"tropical_storm", 3, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        level.Play(c.recipe);
        ASSERT_NE(GameManager::instance(), nullptr);
        level.rt().advance(0.2);
        auto recipe = level.Recipe(c.recipe);
        const engine::Transform& slot = Game().glassManager->transform();
        ASSERT_EQ(slot.childCount(), 1);
        // `rfind` from position 0 can match only at the start, so this is a prefix test: the
        // copy's name may carry a suffix after the glass's key.
        EXPECT_EQ(slot.GetChild(0).gameObject().name.rfind(recipe->Glass->Key(), 0), 0u)
            << "the recipe's glass is a copy of its template";

        std::vector<gameplay::WaterValve*> valves = ShownValves();
        // Both sizes are asserted, not just expected, because the loop below indexes the two lists
        // with the same k.
        ASSERT_EQ(valves.size(), c.liquids);
        ASSERT_EQ(Game().currentWaterSpawner.size(), c.liquids);
        for (size_t k = 0; k < c.liquids; ++k) {
            const liquid::Hydrell_Spawner& spawner = *Game().currentWaterSpawner[k];
            SCOPED_TRACE(spawner.gameObject().name);
            // A spawner's object bears the catalogue key of its liquid, which leads back to the
            // ingredient and its style.
            const gameplay::Ingredient* liquid = level.Catalogue().Find(spawner.gameObject().name);
            ASSERT_NE(liquid, nullptr);
            EXPECT_TRUE(std::any_of(recipe->Water.begin(), recipe->Water.end(),
                                    [liquid](const auto& w) { return w.Get() == liquid; }))
                << "only the recipe's liquids are in use";
            const auto* style = liquid->GetComponent<catalogue::LiquidStyle>();
            ASSERT_NE(style, nullptr);
            // The spawner must hold the style's colour exactly, while the valve's tint is allowed
            // a small rounding difference.
            EXPECT_EQ(spawner.FillColor, style->Color);
            EXPECT_FLOAT_EQ(valves[k]->transform().localScale().x, c.scale);
            engine::Color tint = valves[k]->Color->color;
            EXPECT_NEAR(tint.r, style->Color.r, 1e-3f);
            EXPECT_NEAR(tint.b, style->Color.b, 1e-3f);
            // Each liquid pours from just under its own valve, into the narrowest glass.
            // The level's layout is drawn at its scale.
            const float s = GamePlaySettings{}.scale;
            engine::Vector3 spout = spawner.transform().position();
            // The bounds are written in layout units and multiplied by `s`, because `position()`
            // is in world units.
            EXPECT_LT(std::fabs(spout.x), 2.8f * s);
            EXPECT_GT(spout.y, (layout::kTableTop + 11.5f) * s) << "above the tallest rim";
            EXPECT_LT(spout.y, layout::kViewHalfHeight * s);
        }
        // Starting at 1 compares each spout with its left neighbour, which also fixes the
        // left-to-right order; a single liquid has no pair to compare.
        for (size_t k = 1; k < c.liquids; ++k) {
            EXPECT_GT(Game().currentWaterSpawner[k]->transform().position().x,
                      Game().currentWaterSpawner[k - 1]->transform().position().x + 1.5f)
                << "the spouts stand apart, under their valves";
        }
        level.Load(kHomeScene);
    }
}

TEST_F(GamePlaySceneTest, ADrinkRecipePoursItselfAndItsToppingsEndUpInTheGlass) {
    level.Play("berry_cooler");
    // Six seconds cover the 2.5 s pour and leave time for the liquid and the toppings to settle
    // before their positions are read.
    level.rt().advance(6.0);
    EXPECT_GT(LiveParticles(), 30) << "the recipe's liquid poured for 2.5 s by itself";
    const engine::Transform& items = *Game().itemSpawnPos;
    // Asserted first, since with no toppings at all the loop below would check nothing and pass.
    ASSERT_EQ(items.childCount(), 2);
    for (int i = 0; i < items.childCount(); ++i) {
        engine::Vector3 p = items.GetChild(i).position();
        SCOPED_TRACE(items.GetChild(i).gameObject().name);
        EXPECT_LT(std::fabs(p.x), 4.0f);
        EXPECT_GT(p.y, layout::kTableTop);
        EXPECT_LT(p.y, layout::kTableTop + 11.0f) << "inside the glass, not on the shelf";
    }
    // Every particle of the pour landed in the glass: none on the table beside it.
    for (auto* p : engine::FindObjectsOfType<liquid::MetaballParticleClass>()) {
        // Inactive particles are passed over: where they are kept says nothing about where the
        // liquid landed.
        if (!p->Active()) continue;
        EXPECT_LT(std::fabs(p->transform().position().x), 4.2f);
    }
}

TEST_F(GamePlaySceneTest, WithoutARecipeTheSingleValveAndItsLiquidSwitchAreShown) {
    // An empty key makes `Play` clear the selected recipe, which is how the level is entered
    // without one.
    level.Play("");
    level.rt().advance(0.2);
    ASSERT_EQ(ShownValves().size(), 1u);
    EXPECT_TRUE(Shown("PreviousLiquid"));
    EXPECT_TRUE(Shown("NextLiquid"));
    EXPECT_EQ(Game().glassManager->transform().childCount(), 1) << "the catalogue's first glass";
    // The same runtime loads the level again, so this also shows that the switch does not carry
    // over from the play without a recipe.
    level.Play("ocean_splash");
    EXPECT_FALSE(Shown("PreviousLiquid")) << "a recipe's valves need no switch";
}

TEST_F(GamePlaySceneTest, TheFirstTaskShowsTheGlassesAndItsHintWithNextHidden) {
    level.Play("ocean_splash");
    level.rt().advance(1.0);
    EXPECT_TRUE(Shown(level_names::kHints[0]));
    EXPECT_TRUE(Shown("GlassList"));
    EXPECT_FALSE(Shown("ToppingList"));
    EXPECT_FALSE(Shown(level_names::kComplete));
    int glasses = 0;
    // A button with no ingredient is passed over before its type is read. What remains is every
    // ingredient button that is not a topping, and it must match the number of glasses exactly, so
    // a liquid's button in the list would fail the test too.
    for (auto* button : engine::FindObjectsOfType<gameplay::IngredientButton>()) {
        glasses += button->thisIngredient &&
                   button->thisIngredient->IngredientType != gameplay::IngredientType::Topping;
    }
    EXPECT_EQ(glasses, static_cast<int>(level.Catalogue().Glasses.size()));
}

TEST_F(GamePlaySceneTest, BackGoesHomeAndRestartPlaysTheLevelAgain) {
    level.Play("ocean_splash");
    // Read after `Play`, so the first play is already in the number and the restart alone must
    // account for the one more.
    const int plays = gameplay::SaveManager::GetPlayTimes();
    auto* restart = engine::GameObject::Find(std::string(level_names::kCanvas) + "/Restart");
    ASSERT_NE(restart, nullptr);
    level.Tap(*restart->GetComponent<engine::RectTransform>());
    // The tap only asks for the scene; the frames run here let the change take place before the
    // result is read.
    level.rt().advance(0.2);
    EXPECT_EQ(level.ActiveScene(), kGamePlayScene);
    EXPECT_EQ(gameplay::SaveManager::GetPlayTimes(), plays + 1) << "a new play is counted";

    // Looked up only now, because the restart has rebuilt the scene and objects found before it
    // are gone.
    auto* back =
        engine::GameObject::Find(std::string(level_names::kCanvas) + "/" + level_names::kBack);
    ASSERT_NE(back, nullptr);
    level.Tap(*back->GetComponent<engine::RectTransform>());
    level.rt().advance(0.2);
    EXPECT_EQ(level.ActiveScene(), kHomeScene);
}

TEST_F(GamePlaySceneTest, TheLevelAddsItsItemsAndTallyToTheStateHashWhileItIsOpen) {
    // Taken on the home screen, as the value the hash has without the level's contributions.
    const uint64_t home = engine::StateHash::Compute();
    level.Play("ocean_splash");
    level.rt().advance(0.2);
    auto& registry = engine::Service<engine::StateHash::Registry>();
    EXPECT_EQ(registry.contributors->count(level::LevelStateHash::kPlacedItems), 1u);
    EXPECT_EQ(registry.contributors->count(level::LevelStateHash::kEndingTally), 1u);
    // No frame runs between this hash and the one after the topping is placed, so moving liquid or
    // passing time cannot be the cause of the difference.
    const uint64_t before = engine::StateHash::Compute();
    EXPECT_NE(before, home);
    Game().SpawnComponent(*level.Catalogue().Toppings[0], false);
    EXPECT_NE(engine::StateHash::Compute(), before) << "a placed topping changes the hash";
    level.Load(kHomeScene);
    // Leaving the level must take its contributor out again, or the home screen's hash would still
    // depend on a closed level.
    EXPECT_EQ(registry.contributors->count(level::LevelStateHash::kPlacedItems), 0u);
}

}  // namespace
}  // namespace content

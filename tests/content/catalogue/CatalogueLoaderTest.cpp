/*
 * Loads the real data files from the source tree and checks that they satisfy both the loader and
 * the rules the game relies on. The fixture sets the content root, loads the catalogue and keeps
 * the captured log, so its tests can compare the result with the raw JSON, the emoji sprites and a
 * live manager. Items are components on game objects shared within one runtime, which is why the
 * runtime has to exist before loading. A separate test at the end checks how a liquid's style is
 * copied onto a spawner.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "content/catalogue/CatalogueLoader.h"
#include "content/catalogue/LiquidStyle.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Emoji.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "liquid/Hydrell_Spawner.h"

namespace {

using content::catalogue::CatalogueData;
using content::catalogue::CatalogueLoader;
using content::catalogue::LiquidStyle;
using gameplay::EndingType;
using gameplay::Ingredient;
using gameplay::IngredientType;

const std::filesystem::path kContent = std::filesystem::path(MIXSIP_SOURCE_DIR) / "content";

// Bypasses the loader to give an independent count of entries. If the file cannot be opened, the
// JSON library throws on the empty input and the test fails.
nlohmann::json RawFile(const char* name) {
    std::ifstream in(kContent / "data" / name);
    return nlohmann::json::parse(in);
}

/// The data files as shipped, read the way the game reads them.
class ShippedCatalogueTest : public ::testing::Test {
protected:
    // Load is called without a folder, so the content root has to be set before it.
    void SetUp() override {
        engine::Application::SetContentRoot(kContent);
        data = CatalogueLoader::Load();
    }

    // Flattens the five item sections, leaving recipes out. The pointers are borrowed from the
    // catalogue's items and must not be kept beyond the test.
    std::vector<const Ingredient*> AllItems() const {
        std::vector<const Ingredient*> all;
        for (const auto* s :
             {&data.Glasses, &data.Liquids, &data.Toppings, &data.Straws, &data.Custom}) {
            for (const auto& item : *s) all.push_back(item.Get());
        }
        return all;
    }

    // Members are destroyed in reverse order, so the catalogue goes before the runtime whose
    // objects it refers to. Keep the runtime declared first.
    engine::testing::TestRuntime rt;
    engine::LogCapture log;
    CatalogueData data;
};

TEST_F(ShippedCatalogueTest, LoadsEveryEntryWithoutAComplaint) {
    // Only lines at Error level fail the test. An entry dropped without such a line is still
    // caught below, where the loaded counts are compared with the raw files.
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    nlohmann::json items = RawFile("catalogue.json");
    nlohmann::json recipes = RawFile("recipes.json");
    EXPECT_EQ(data.Glasses.size(), items["glasses"].size());
    EXPECT_EQ(data.Liquids.size(), items["liquids"].size());
    EXPECT_EQ(data.Toppings.size(), items["toppings"].size());
    EXPECT_EQ(data.Straws.size(), items["straws"].size());
    EXPECT_EQ(data.NormalRecipes.size(), recipes["normal"].size());
    EXPECT_EQ(data.DrinkRecipes.size(), recipes["drink"].size());
}

TEST_F(ShippedCatalogueTest, SectionsHoldWhatTheGameNeeds) {
    EXPECT_GE(data.Glasses.size(), 4u);
    int fullScreen = 0;
    for (const auto& g : data.Glasses)
        fullScreen += g->IngredientType == IngredientType::GlassFullScreen;
    EXPECT_GE(fullScreen, 1);
    EXPECT_NE(data.Glasses[0]->IngredientType, IngredientType::GlassFullScreen)
        << "the first glass is placed on the table when a level opens";
    EXPECT_TRUE(data.Glasses[0]->UnlockAtStart);
    // Liquids and straws are fixed counts, while the other sections have minimums. Adding a
    // seventh liquid means changing this line; adding a topping does not.
    EXPECT_EQ(data.Liquids.size(), 6u);
    EXPECT_GE(data.Toppings.size(), 16u);
    EXPECT_EQ(data.Straws.size(), 4u);
    EXPECT_GE(data.NormalRecipes.size(), 8u);
    EXPECT_GE(data.DrinkRecipes.size(), 8u);
    for (const auto& liquid : data.Liquids) {
        EXPECT_EQ(liquid->IngredientType, IngredientType::Water);
        EXPECT_NE(liquid->gameObject().GetComponent<LiquidStyle>(), nullptr) << liquid->Key();
    }
}

TEST_F(ShippedCatalogueTest, ToppingsCoverEveryEndingAndBothMoodsOfNormal) {
    std::set<EndingType> covered;
    bool happy = false, sad = false;
    for (const auto& t : data.Toppings) {
        covered.insert(t->EffectScore.Type);
        // The Normal ending has two moods, split by the sign of the score. A score of 0 counts as
        // sad, so only a positive one makes the happy side covered.
        if (t->EffectScore.Type == EndingType::Normal) {
            happy |= t->EffectScore.Score > 0;
            sad |= t->EffectScore.Score <= 0;
        }
    }
    // Endings are walked by their numeric values, 1 to 14. An ending added beyond 14 is not
    // checked until this bound is raised.
    for (int type = 1; type <= 14; ++type) {
        EXPECT_TRUE(covered.count(static_cast<EndingType>(type)))
            << gameplay::ToString(static_cast<EndingType>(type)) << " has no topping";
    }
    EXPECT_TRUE(happy);
    EXPECT_TRUE(sad);
}

TEST_F(ShippedCatalogueTest, EachPlayerSectionStartsPartlyUnlocked) {
    // Each section must have something to use at first launch and something left to unlock. With
    // four straws, for instance, one to three may start unlocked. Liquids are not part of this
    // rule.
    for (const auto* section : {&data.Glasses, &data.Toppings, &data.Straws}) {
        int atStart = 0;
        for (const auto& item : *section) atStart += item->UnlockAtStart;
        EXPECT_GT(atStart, 0);
        EXPECT_LT(atStart, static_cast<int>(section->size()));
    }
}

TEST_F(ShippedCatalogueTest, KeysAreUniqueLowerSnakeCaseAndIconsAreEmojiTheFontDraws) {
    std::set<std::string> keys;
    // Words are separated by single underscores and the first character is a letter: "ice_cube"
    // passes, while "ice__cube", "_ice" and "ice_" fail, because regex_match has to consume the
    // whole key.
    const std::regex snake("[a-z][a-z0-9]*(_[a-z0-9]+)*");
    for (const Ingredient* item : AllItems()) {
        EXPECT_TRUE(keys.insert(item->Key()).second) << item->Key();
        EXPECT_TRUE(std::regex_match(item->Key(), snake)) << item->Key();
        EXPECT_NE(engine::EmojiSprite(item->Icon, 64), nullptr) << item->Key() << " " << item->Icon;
    }
    // Recipe keys must be unique across both menus together, and must not repeat an item key
    // either.
    std::set<std::string> recipeKeys;
    for (const auto* menu : {&data.NormalRecipes, &data.DrinkRecipes}) {
        for (const auto& r : *menu) {
            EXPECT_TRUE(recipeKeys.insert(r.Key).second) << r.Key;
            EXPECT_FALSE(keys.count(r.Key)) << r.Key << " is also an item key";
            EXPECT_NE(engine::EmojiSprite(r.Icon, 64), nullptr) << r.Key << " " << r.Icon;
        }
    }
}

TEST_F(ShippedCatalogueTest, RecipesAreComplete) {
    for (const auto* menu : {&data.NormalRecipes, &data.DrinkRecipes}) {
        for (const auto& r : *menu) {
            ASSERT_NE(r.Recipe, nullptr);
            EXPECT_TRUE(r.Recipe->Glass) << r.Key;
            EXPECT_FALSE(r.Recipe->Water.empty()) << r.Key;
            EXPECT_FALSE(r.Title.empty());
        }
    }
    // Recipes of the drink menu carry two further demands that the normal menu does not: they use
    // water and have at least one topping.
    for (const auto& r : data.DrinkRecipes) {
        EXPECT_TRUE(r.Recipe->UseWater) << r.Key << ": a drink-mode recipe arrives poured";
        EXPECT_FALSE(r.Recipe->Toppings.empty()) << r.Key;
    }
}

TEST_F(ShippedCatalogueTest, FirstLaunchUnlocksTheStartItemsOfTheShippedCatalogue) {
    engine::GameObject& o = rt.Create("ManagerGame");
    auto manager = o.AddComponent<gameplay::ManagerGameDontDestroy>();
    // Filled before the first frame, so the manager already holds the catalogue when it starts up.
    data.FillManager(*manager);
    rt.frame();
    std::vector<std::string> expected;
    // The section order matters: the expected keys are compared as a vector with the manager's
    // list, so toppings come first, then glasses, then straws.
    for (const auto* s : {&data.Toppings, &data.Glasses, &data.Straws}) {
        for (const auto& item : *s) {
            if (item->UnlockAtStart) expected.push_back(item->Key());
            EXPECT_EQ(item->IsUnlock, item->UnlockAtStart) << item->Key();
        }
    }
    EXPECT_EQ(manager->unlockedIngredients, expected);
}

TEST_F(ShippedCatalogueTest, ItemsAreSharedTemplatesBuiltOncePerRuntime) {
    EXPECT_EQ(&CatalogueLoader::Current(), &CatalogueLoader::Current());
    EXPECT_EQ(CatalogueLoader::Current().Find("ice_cube"), data.Find("ice_cube"));
    // A second load gives a new CatalogueData, but its entries point at the same item objects.
    // Changing an item through one catalogue, as the unlock flag below does, is therefore seen
    // through all the others in this runtime.
    CatalogueData again = CatalogueLoader::Load();
    EXPECT_EQ(again.Find("ice_cube"), data.Find("ice_cube"));
    data.Find("ice_cube")->IsUnlock = true;
    EXPECT_TRUE(again.Find("ice_cube")->IsUnlock) << "every holder sees one unlock flag";
}

TEST(LiquidStyleTest, StylesTheSpawnerItIsAppliedTo) {
    engine::testing::TestRuntime rt;
    engine::GameObject& o = rt.runtime().CreateAssetObject("valve");
    auto spawner = o.AddComponent<liquid::Hydrell_Spawner>();
    auto style = o.AddComponent<LiquidStyle>();
    // Green at 0.6 is the telling channel: the fill must keep it exactly, and the outline must
    // come out lower.
    style->Color = {1, 0.6f, 0.2f, 1};
    style->Look = liquid::EnumTypes::Toon;
    style->Blending = true;
    style->ApplyTo(*spawner);
    EXPECT_FLOAT_EQ(spawner->FillColor.g, 0.6f);
    EXPECT_FLOAT_EQ(spawner->TintColor.r, 1);
    EXPECT_LT(spawner->StrokeColor.g, 0.6f) << "outline a shade deeper";
    EXPECT_EQ(spawner->HydrellType, liquid::EnumTypes::Toon);
    EXPECT_TRUE(spawner->Blending);
}

}  // namespace

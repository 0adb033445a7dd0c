/*
 * Feeds the catalogue loader broken JSON and checks that a fault costs only the entry or file it
 * sits in. The table-driven tests put a bad entry or a bad whole text into a call to Parse, then
 * search the captured log for the place and the reason, and check which entries survived. Cases
 * build a fresh TestRuntime and LogCapture, so a log line from an earlier case cannot satisfy a
 * later one. The last test goes through Load with a folder path instead of text.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/catalogue/CatalogueLoader.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestRuntime.h"

namespace {

using content::catalogue::CatalogueData;
using content::catalogue::CatalogueLoader;

/// A good item beside each bad one shows that only the bad entry is skipped.
const char* kGoodItems = R"({
  "glasses": [{"key": "tumbler", "icon": "🥃", "unlockAtStart": true}],
  "liquids": [{"key": "water", "icon": "💧", "color": "#3FA9F5"}],
  "toppings": [{"key": "ice_cube", "icon": "🧊", "effect": {"type": "Cold", "score": 1}}]
})";
// Names only "tumbler" and "water", which both kGoodItems and WithTopping define, so this recipe
// loads beside either of them. When the item text itself fails to load, the same recipe is skipped
// because its glass and liquid do not exist.
const char* kGoodRecipes = R"({
  "normal": [{"key": "plain", "title": "Plain", "icon": "💧", "glass": "tumbler",
              "liquids": ["water"]}]
})";

// The entry is pasted in as raw JSON after a good topping, so it sits at index 1 and the log must
// say toppings[1]. It may be any JSON value, not just an object.
std::string WithTopping(const std::string& entry) {
    return R"({"glasses": [{"key": "tumbler", "icon": "🥃"}],
               "liquids": [{"key": "water", "icon": "💧", "color": "#3FA9F5"}],
               "toppings": [{"key": "ice_cube", "icon": "🧊"}, )" +
           entry + "]}";
}

// The good recipe takes index 0 and the entry index 1. "plain" is also the key that the
// duplicate-key case collides with, and its glass must be defined by the item text passed
// alongside.
std::string WithRecipe(const std::string& entry) {
    return R"({"normal": [{"key": "plain", "title": "Plain", "icon": "💧", "glass": "tumbler"}, )" +
           entry + "]}";
}

TEST(CatalogueErrorsTest, ABadItemIsReportedAndSkippedAndTheRestLoads) {
    struct Case {
        std::string entry;
        const char* logged;
    };
    // A missing key gives the same message as a badly formed one. The third entry repeats the key
    // of the good topping before it: the first holder keeps the key and the later one is dropped.
    const Case cases[] = {
        {R"({"key": "Ice Cube", "icon": "🧊"})", "lower_snake_case"},
        {R"({"icon": "🧊"})", "lower_snake_case"},
        {R"({"key": "ice_cube", "icon": "🧊"})", "already used"},
        {R"({"key": "cherry"})", "has no \"icon\""},
        {R"({"key": "cherry", "icon": "🍒", "effect": {"type": "Sparkly"}})", "unknown ending"},
        {R"({"key": "cherry", "icon": "🍒", "effect": {"score": 2}})", "needs a \"type\""},
        {R"({"key": "cherry", "icon": "🍒", "effect": {"type": "Love", "score": "lots"}})",
         "not a number"},
        {R"({"key": "cherry", "icon": "🍒", "unlockAtStart": "yes"})", "unlockAtStart"},
        {R"("cherry")", "not an object"},
    };
    for (const Case& c : cases) {
        engine::testing::TestRuntime rt;
        engine::LogCapture log;
        CatalogueData data = CatalogueLoader::Parse(WithTopping(c.entry), kGoodRecipes, "test");
        // The label given to Parse as its last argument becomes the folder part of the logged
        // path, so "test" yields test/catalogue.json.
        EXPECT_TRUE(log.Contains("test/catalogue.json: toppings[1] skipped")) << c.entry;
        EXPECT_TRUE(log.Contains(c.logged)) << c.entry;
        // Fatal on purpose, because the next line indexes the first topping. A failure here leaves
        // the whole test, so the remaining cases do not run.
        ASSERT_EQ(data.Toppings.size(), 1u) << c.entry;
        EXPECT_EQ(data.Toppings[0]->Key(), "ice_cube");
        EXPECT_EQ(data.NormalRecipes.size(), 1u);
    }
}

TEST(CatalogueErrorsTest, BadGlassesAndLiquidsAreSkipped) {
    struct Case {
        const char* section;
        std::string entry;
        const char* logged;
    };
    // "black" lacks the hash, while "#12345G" has the right length but a last character that is
    // not a hex digit. Both must be refused, so a length check alone would not do.
    const Case cases[] = {
        {"glasses", R"({"key": "mug", "icon": "🍺", "type": "Cup"})", "\"Glass\" or"},
        {"liquids", R"({"key": "ink", "icon": "🖋", "color": "black"})", "#RRGGBB"},
        {"liquids", R"({"key": "ink", "icon": "🖋", "color": "#12345G"})", "#RRGGBB"},
        {"liquids", R"({"key": "ink", "icon": "🖋", "color": "#123456", "look": "Shiny"})",
         "unknown liquid look"},
        {"liquids", R"({"key": "ink", "icon": "🖋", "color": "#123456", "blending": 1})",
         "blending"},
    };
    for (const Case& c : cases) {
        engine::testing::TestRuntime rt;
        engine::LogCapture log;
        // Builds a document with one section, for example {"liquids": [entry]}. The bad entry is
        // therefore at index 0, and nothing else could fill the glasses or liquids.
        std::string text = std::string(R"({")") + c.section + R"(": [)" + c.entry + "]}";
        CatalogueData data = CatalogueLoader::Parse(text, "{}", "test");
        EXPECT_TRUE(log.Contains(std::string(c.section) + "[0] skipped")) << c.entry;
        EXPECT_TRUE(log.Contains(c.logged)) << c.entry;
        EXPECT_TRUE(data.Glasses.empty() && data.Liquids.empty()) << c.entry;
    }
}

TEST(CatalogueErrorsTest, ARecipeNamingAMissingOrWrongItemIsSkipped) {
    struct Case {
        std::string entry;
        const char* logged;
    };
    // "goblet" exists nowhere, while "water" exists in the wrong section, and the two get
    // different messages. One unknown name in a list is enough to reject the recipe, even with the
    // valid "ice_cube" before it.
    const Case cases[] = {
        {R"({"key": "odd", "title": "Odd", "icon": "🍸", "glass": "goblet"})", "no item \"goblet\""},
        {R"({"key": "odd", "title": "Odd", "icon": "🍸", "glass": "water"})", "is not a glass"},
        {R"({"key": "odd", "title": "Odd", "icon": "🍸", "liquids": ["ice_cube"]})",
         "is not a liquid"},
        {R"({"key": "odd", "title": "Odd", "icon": "🍸", "toppings": ["ice_cube", "sprinkles"]})",
         "no item \"sprinkles\""},
        {R"({"key": "odd", "title": "Odd", "icon": "🍸", "toppings": "ice_cube"})", "not a list"},
        {R"({"key": "odd", "icon": "🍸"})", "needs a \"title\""},
        {R"({"key": "plain", "title": "Again", "icon": "🍸"})", "already used"},
        {R"({"key": "odd", "title": "Odd", "icon": "🍸", "useWater": "yes"})", "useWater"},
    };
    for (const Case& c : cases) {
        engine::testing::TestRuntime rt;
        engine::LogCapture log;
        CatalogueData data = CatalogueLoader::Parse(kGoodItems, WithRecipe(c.entry), "test");
        EXPECT_TRUE(log.Contains("test/recipes.json: normal[1] skipped")) << c.entry;
        EXPECT_TRUE(log.Contains(c.logged)) << c.entry;
        ASSERT_EQ(data.NormalRecipes.size(), 1u) << c.entry;
        EXPECT_EQ(data.NormalRecipes[0].Key, "plain");
    }
}

TEST(CatalogueErrorsTest, AMalformedOrMissingFileIsReportedAndSkipped) {
    struct Case {
        std::string items;
        std::string recipes;
        const char* logged;
        size_t toppings;
        size_t recipesLoaded;
    };
    // Broken items leave 0 recipes even though the recipe text is good, since its glass and liquid
    // cannot be found. Broken recipes leave the items alone, so the 1 topping of kGoodItems still
    // loads.
    const Case cases[] = {
        {"{\"toppings\": [", kGoodRecipes, "catalogue.json is not valid JSON", 0, 0},
        {"", kGoodRecipes, "catalogue.json is missing or empty", 0, 0},
        {"[1, 2]", kGoodRecipes, "catalogue.json is not a JSON object", 0, 0},
        {R"({"toppings": {"key": "x"}})", kGoodRecipes, "\"toppings\" is not a list", 0, 0},
        {kGoodItems, "{\"normal\": [}", "recipes.json is not valid JSON", 1, 0},
        {kGoodItems, "", "recipes.json is missing or empty", 1, 0},
        {kGoodItems, R"({"normal": 3})", "\"normal\" is not a list", 1, 0},
    };
    for (const Case& c : cases) {
        engine::testing::TestRuntime rt;
        engine::LogCapture log;
        CatalogueData data = CatalogueLoader::Parse(c.items, c.recipes, "test");
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_EQ(data.Toppings.size(), c.toppings) << c.logged;
        EXPECT_EQ(data.NormalRecipes.size(), c.recipesLoaded)
            << c.logged << ": recipes of missing items are skipped too";
    }
}

TEST(CatalogueErrorsTest, AMissingDataFolderGivesAnEmptyCatalogue) {
    engine::testing::TestRuntime rt;
    engine::LogCapture log;
    // A folder that does not exist must not throw: the result is an empty catalogue whose Find
    // returns null, and the log names the full path that was tried.
    CatalogueData data = CatalogueLoader::Load("/nonexistent/data");
    EXPECT_TRUE(log.Contains("/nonexistent/data/catalogue.json is missing or empty"));
    EXPECT_TRUE(data.Glasses.empty());
    EXPECT_EQ(data.Find("tumbler"), nullptr);
}

}  // namespace

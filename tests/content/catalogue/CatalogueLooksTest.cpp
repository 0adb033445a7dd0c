// The optional fields that shape an item's template: a glass's shape, a topping's size, a straw's
// style and colour. Good values reach the template; a bad one skips the item with a log line.
#include <gtest/gtest.h>

#include <string>

#include "content/catalogue/CatalogueLoader.h"
#include "content/templates/GlassShape.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/testing/TestRuntime.h"

namespace {

using content::catalogue::CatalogueData;
using content::catalogue::CatalogueLoader;

// Used in failure messages, so that a missing fragment is shown next to what was logged instead.
std::string Joined(const engine::LogCapture& log) {
    std::string text;
    for (const auto& line : log.Lines()) text += line.text + "\n";
    return text;
}

// Wraps one raw JSON entry in a document with a single section: Section("straws", e) gives
// {"straws": [e]}. The entry is always at index 0, which the log check relies on.
std::string Section(const char* name, const std::string& entry) {
    return std::string(R"({")") + name + R"(": [)" + entry + "]}";
}

TEST(CatalogueLooksTest, ABadShapeSizeOrStyleIsReportedAndTheItemSkipped) {
    struct Case {
        const char* section;
        std::string entry;
        const char* logged;
    };
    // Sizes 0.2 and 40 fall on either side of the accepted range of 0.8 to 3.2, and the "custom"
    // row shows that the same limit holds outside the toppings. The message repeats the offending
    // value as JSON, so text appears in quotes and numbers do not.
    const Case cases[] = {
        {"glasses", R"({"key": "goblet", "icon": "🍷", "shape": "goblet"})",
         "unknown glass \"shape\" \"goblet\" (one of tumbler, wine"},
        {"glasses", R"({"key": "goblet", "icon": "🍷", "shape": 3})", "unknown glass \"shape\" 3"},
        {"toppings", R"({"key": "pea", "icon": "🟢", "size": 0.2})", "from 0.8 to 3.2, got 0.2"},
        {"toppings", R"({"key": "moon", "icon": "🌕", "size": 40})", "got 40"},
        {"toppings", R"({"key": "pea", "icon": "🟢", "size": "big"})", "got \"big\""},
        {"straws", R"({"key": "odd_straw", "icon": "🥢", "style": "bendy"})",
         "unknown straw \"style\" \"bendy\""},
        {"straws", R"({"key": "odd_straw", "icon": "🥢", "color": "red"})", "#RRGGBB"},
        {"custom", R"({"key": "pea", "icon": "🟢", "size": -1})", "got -1"},
    };
    for (const Case& c : cases) {
        engine::testing::TestRuntime rt;
        engine::LogCapture log;
        CatalogueData data = CatalogueLoader::Parse(Section(c.section, c.entry), "{}", "test");
        EXPECT_TRUE(log.Contains(std::string(c.section) + "[0] skipped")) << c.entry;
        EXPECT_TRUE(log.Contains(c.logged)) << c.entry << "\n" << Joined(log);
        EXPECT_TRUE(data.Glasses.empty() && data.Toppings.empty() && data.Straws.empty() &&
                    data.Custom.empty())
            << c.entry;
    }
}

TEST(CatalogueLooksTest, TheFieldsShapeTheTemplatesAndHaveDefaults) {
    engine::testing::TestRuntime rt;
    engine::LogCapture log;
    // Each pair sets a field on one item and leaves it out on the other: "tall" and "small" give a
    // value, "plain" and "usual" fall back to the default.
    CatalogueData data = CatalogueLoader::Parse(R"({
      "glasses": [{"key": "plain", "icon": "🥃"}, {"key": "tall", "icon": "🍷", "shape": "wine"}],
      "toppings": [{"key": "small", "icon": "🍒", "size": 1}, {"key": "usual", "icon": "🍓"}],
      "straws": [{"key": "blue_straw", "icon": "🥢", "style": "curly", "color": "#2F9BE8"}]
    })",
                                                "{}", "test");
    // Checked before the counts, so a skipped entry is reported together with its reason.
    EXPECT_FALSE(log.Contains("skipped")) << Joined(log);
    ASSERT_EQ(data.Glasses.size(), 2u);
    auto* plain = data.Glasses[0]->gameObject().GetComponent<content::templates::GlassShape>();
    auto* tall = data.Glasses[1]->gameObject().GetComponent<content::templates::GlassShape>();
    // Fatal, since both shapes are dereferenced next.
    ASSERT_TRUE(plain && tall);
    // Without a shape a glass is a tumbler: a thick base, no stem.
    EXPECT_LT(plain->FloorY, 2);
    EXPECT_GT(tall->FloorY, 3) << "the wine glass's bowl sits on a stem";
    ASSERT_EQ(data.Toppings.size(), 2u);
    // Size is observed through the template's circle collider. Index 0 is "small" and index 1 is
    // "usual", in the order of the text above.
    auto radius = [&](size_t i) {
        return data.Toppings[i]->gameObject().GetComponent<engine::CircleCollider2D>()->radius();
    };
    EXPECT_LT(radius(0), radius(1)) << "a 1 m topping is smaller than one of the default 1.8 m";
    ASSERT_EQ(data.Straws.size(), 1u);
}

}  // namespace

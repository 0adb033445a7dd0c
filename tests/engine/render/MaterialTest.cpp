/*
 * Sets properties and keywords on a Material and reads them back. Properties share one collection
 * keyed by name, so a name holds one value of one type, and a getter for another type returns its
 * fallback. Keywords are kept apart from them, without duplicates. NullDevice merely supplies a
 * texture, so no graphics context is needed.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/NullDevice.h"

namespace engine {
namespace {

TEST(Material, EveryKindOfPropertyReadsBackAsSet) {
    NullDevice device;
    // The texture needs no contents, since only its identity is compared.
    auto texture = device.CreateTexture(2, 2, {});
    Material material("fluid");
    material.SetFloat("u_Threshold", 0.6f);
    material.SetInt("u_Count", 7);
    material.SetColor("u_Tint", {0.1f, 0.2f, 0.3f, 0.4f});
    material.SetTexture("u_Field", texture);
    material.SetFloatArray("u_Weights", {1, 2, 3});
    material.SetColorArray("u_Styles", {{1, 0, 0, 1}, {0, 1, 0, 1}});

    EXPECT_EQ(material.Shader, "fluid");
    EXPECT_FLOAT_EQ(material.GetFloat("u_Threshold"), 0.6f);
    EXPECT_EQ(material.GetInt("u_Count"), 7);
    EXPECT_EQ(material.GetColor("u_Tint"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(material.GetTexture("u_Field"), texture);
    EXPECT_EQ(material.GetFloatArray("u_Weights"), (std::vector<float>{1, 2, 3}));
    // Asserted, because the next check indexes element 1.
    ASSERT_EQ(material.GetColorArray("u_Styles").size(), 2u);
    EXPECT_EQ(material.GetColorArray("u_Styles")[1], (Color{0, 1, 0, 1}));
    EXPECT_TRUE(material.HasProperty("u_Styles"));
    EXPECT_FALSE(material.HasProperty("u_Other"));
}

TEST(Material, MissingOrDifferentlyTypedPropertyGivesTheFallback) {
    Material material;
    material.SetFloat("u_Value", 2);
    // The stored float 2 is not converted to an int; the type differs, so the fallback of -1 comes
    // back.
    EXPECT_EQ(material.GetInt("u_Value", -1), -1);
    EXPECT_EQ(material.GetColor("u_Value", Color::red()), Color::red());
    EXPECT_EQ(material.GetTexture("u_Value"), nullptr);
    EXPECT_TRUE(material.GetFloatArray("u_Value").empty());
    EXPECT_FLOAT_EQ(material.GetFloat("u_Missing", 5), 5);
    // With no fallback passed, a missing colour reads as white.
    EXPECT_EQ(material.GetColor("u_Missing"), Color::white());
}

TEST(Material, SettingANameAgainReplacesValueAndType) {
    Material material;
    material.SetFloat("u_Value", 2);
    material.SetColor("u_Value", Color::blue());
    EXPECT_EQ(material.GetColor("u_Value", Color::red()), Color::blue());
    // The old float is gone, not hidden behind the colour: its getter gives the fallback, and the
    // count stays at 1.
    EXPECT_FLOAT_EQ(material.GetFloat("u_Value", -1), -1);
    EXPECT_EQ(material.Properties().size(), 1u);
    material.RemoveProperty("u_Value");
    EXPECT_FALSE(material.HasProperty("u_Value"));
}

TEST(Material, PropertiesIterateInNameOrderWhateverTheOrderSet) {
    Material material;
    material.SetFloat("u_C", 3);
    material.SetFloat("u_A", 1);
    material.SetFloat("u_B", 2);
    std::vector<std::string> names;
    // Set as C, A, B and expected as A, B, C, so insertion order would fail here.
    for (const auto& [name, value] : material.Properties()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"u_A", "u_B", "u_C"}));
}

TEST(Material, NamesAndKeywordsThatAreNotIdentifiersAreRefusedWithAnError) {
    Material material("fluid");
    LogCapture log;
    // Empty, leading digit, space, brackets and semicolon. Each is tried as a property and as a
    // keyword, giving 5 * 2 = 10 errors, and each error mentions the material's shader, fluid.
    for (const char* bad : {"", "1abc", "u Value", "u_Value[0]", "A;B"}) {
        material.SetFloat(bad, 1);
        material.EnableKeyword(bad);
    }
    EXPECT_TRUE(material.Properties().empty());
    EXPECT_TRUE(material.Keywords().empty());
    EXPECT_EQ(log.Count("fluid"), 10u);
}

TEST(Material, KeywordsToggleAndAreKeptOnce) {
    Material material;
    material.EnableKeyword("FOAM");
    material.EnableKeyword("FOAM");
    material.EnableKeyword("BUBBLES");
    EXPECT_TRUE(material.IsKeywordEnabled("FOAM"));
    EXPECT_EQ(material.Keywords().size(), 2u);
    // FOAM was enabled twice but is held once, so a single call removes it.
    material.DisableKeyword("FOAM");
    // Disabling a keyword that was never enabled changes nothing, and BUBBLES stays on.
    material.DisableKeyword("NEVER_SET");
    EXPECT_FALSE(material.IsKeywordEnabled("FOAM"));
    EXPECT_TRUE(material.IsKeywordEnabled("BUBBLES"));
}

}  // namespace
}  // namespace engine

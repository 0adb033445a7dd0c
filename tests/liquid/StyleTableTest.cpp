/*
 * Checks how each spawner's colours and style values reach the shared SpawnersManager table and,
 * from there, the arrays of the liquid material. A spawner gets its row index, HashID, once frames
 * run, so most tests step the scene before they read the table. The manager is reached through a
 * static instance that lives only as long as the runtime, and the last test covers that lifetime.
 */
#include <gtest/gtest.h>

#include "liquid/ResizeQuadEffectController.h"
#include "liquid/SpawnersManager.h"
#include "tests/liquid/LiquidTestSupport.h"

using namespace engine;
using namespace liquid;
using liquid_test::LiquidScene;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(StyleTable, OnlyAChangedStyleReachesTheTable) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.WaterMaterial = std::make_shared<Material>("fluid");
    scene.rt.frame(kFrame);
    SpawnersManager& m = *SpawnersManager::instance;
    // HashID indexes the table's arrays below. A negative value would turn into a huge index in
    // the cast to size_t.
    ASSERT_GE(s.HashID, 0);
    s.SetWaterParams(s.FillColor, s.StrokeColor, s.AlphaCutOff, 0);  // the forced first push
    auto slot = static_cast<size_t>(s.HashID);
    m.CuttOffByID[slot] = 99;  // marks whether the next calls write the entry
    s.SetWaterParams(s.FillColor, s.StrokeColor, s.AlphaCutOff, 0);
    EXPECT_FLOAT_EQ(m.CuttOffByID[slot], 99);
    s.AlphaCutOff = 0.35f;
    s.SetWaterParams(s.FillColor, s.StrokeColor, s.AlphaCutOff, 0);
    // One changed argument is enough to write the row again, both in the table and in the
    // material's own array.
    EXPECT_FLOAT_EQ(m.CuttOffByID[slot], 0.35f);
    EXPECT_FLOAT_EQ(s.WaterMaterial->GetFloatArray("_cutoffs")[slot], 0.35f);
    s.HydrellType = EnumTypes::Refracting;
    s.SetWaterParams(s.FillColor, s.StrokeColor, s.AlphaCutOff, 0);
    // Here the colours and cut-off are the same as in the previous call, so the changed type alone
    // has to trigger the write.
    EXPECT_FLOAT_EQ(m.MultiplierByID[slot], s.Intensity);
    // The _toon switch is 1 for the Refracting type as well.
    EXPECT_FLOAT_EQ(s.WaterMaterial->GetFloat("_toon"), 1);
}

TEST(StyleTable, TheEleventhSpawnerIsListedButNotPassedToTheMaterial) {
    LiquidScene scene;
    auto material = std::make_shared<Material>("fluid");
    std::vector<Hydrell_Spawner*> spawners;
    for (int i = 0; i < 11; ++i) {
        Hydrell_Spawner& s = scene.MakeSpawner("s" + std::to_string(i));
        // Every spawner gets its own red value, from 0 to 0.5 in steps of 0.05, because equal fill
        // colours would be replaced by the manager.
        s.FillColor = Color(0.05f * static_cast<float>(i), 0.5f, 0.5f, 1);
        s.WaterMaterial = material;
        spawners.push_back(&s);
    }
    scene.rt.frame(kFrame);
    scene.rt.frame(kFrame);
    SpawnersManager& m = *SpawnersManager::instance;
    EXPECT_EQ(m.spawnersID.size(), 11u);
    // Rows count from zero, so the eleventh spawner gets index 10, the first one outside the
    // material's ten entries.
    EXPECT_EQ(spawners[10]->HashID, 10);
    const auto& colors = material->GetColorArray("_colors");
    ASSERT_EQ(colors.size(), 10u);
    for (Color c : colors) EXPECT_NE(c, spawners[10]->FillColor);
    EXPECT_EQ(material->GetFloatArray("_glossOffset").size(), 10u);
    // The shader's loop bound: past ten it would read beyond the arrays.
    EXPECT_FLOAT_EQ(material->GetFloat("_styleCount"), 10);
    // Destroying a spawner takes it off the list at once, with no frame in between.
    DestroyImmediate(spawners[3]->gameObject());
    EXPECT_EQ(m.spawnersID.size(), 10u);
}

TEST(StyleTable, ShortTablesArePaddedWithBlackAndMinusOne) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.WaterMaterial = std::make_shared<Material>("fluid");
    scene.rt.frame(kFrame);
    const auto& colors = s.WaterMaterial->GetColorArray("_colors");
    ASSERT_EQ(colors.size(), 10u);
    EXPECT_EQ(colors[0], s.FillColor);
    // The arrays stay ten long with one spawner. Entry 0 is its own and entries 1 to 9 are
    // padding, while _styleCount tells the shader that only one is in use.
    EXPECT_EQ(colors[9], Color::black());
    EXPECT_FLOAT_EQ(s.WaterMaterial->GetFloatArray("_lens")[9], -1);
    EXPECT_FLOAT_EQ(s.WaterMaterial->GetFloat("_styleCount"), 1);
    EXPECT_FLOAT_EQ(s.WaterMaterial->GetFloat("isGammaColor"), 1);
}

TEST(StyleTable, ASecondSpawnerWithTheSameFillColourGetsAnotherOne) {
    LiquidScene scene;
    Hydrell_Spawner& a = scene.MakeSpawner("a");
    Hydrell_Spawner& b = scene.MakeSpawner("b");
    scene.rt.frame(kFrame);
    scene.rt.frame(kFrame);
    // Neither spawner had its colour set, so both began with the same default, and the frames
    // above had to separate them.
    EXPECT_NE(a.FillColor, b.FillColor);
    EXPECT_FLOAT_EQ(b.FillColor.a, 0.9f);
    EXPECT_EQ(SpawnersManager::instance->FillColorByID.size(), 2u);
}

TEST(StyleTable, TheFirstFrameReloadDetectsWhetherStylesDiffer) {
    struct Case {
        bool differ;
    };
    for (Case c : {Case{false}, Case{true}}) {
        LiquidScene scene;
        Hydrell_Spawner& a = scene.MakeSpawner("a");
        Hydrell_Spawner& b = scene.MakeSpawner("b");
        // A distinct fill colour keeps the duplicate handling out of this test. It also shows that
        // colour alone does not count as a different style, since the first case still expects
        // false.
        b.FillColor = Color::red();
        if (c.differ) b.HydrellType = EnumTypes::Toon;
        scene.rt.frame(kFrame);
        scene.rt.frame(kFrame);
        EXPECT_EQ(SpawnersManager::instance->useMultipleStylesPerScene, c.differ);
        (void)a;
    }
}

TEST(StyleTable, FresnelColourGoesToEverySpawner) {
    LiquidScene scene;
    Hydrell_Spawner& a = scene.MakeSpawner("a");
    Hydrell_Spawner& b = scene.MakeSpawner("b");
    SpawnersManager::SetFresnelColor(Color::green());
    // No frame has run since the call, so the colour is written straight into the spawners.
    EXPECT_EQ(a.StrokeColor, Color::green());
    EXPECT_EQ(b.StrokeColor, Color::green());
    EXPECT_EQ(SpawnersManager::instance->FresnelColor, Color::green());
}

}  // namespace

namespace {

TEST(StyleTable, TheTableAndTheEffectQuadBelongToTheRuntime) {
    {
        // The inner scope ends this scene's runtime, and both static instances must be gone before
        // the second scene starts.
        LiquidScene first;
        first.MakeSpawner();
        first.rt.frame(kFrame);
        ASSERT_TRUE(SpawnersManager::instance);
        // The call creates the controller when there is none, which is why the second runtime has
        // no instance until its own call.
        ResizeQuadEffectController::RebuildTextures(1);
        ASSERT_TRUE(ResizeQuadEffectController::instance);
    }
    EXPECT_FALSE(SpawnersManager::instance) << "no runtime, no table";
    LiquidScene second;
    EXPECT_FALSE(SpawnersManager::instance);
    EXPECT_FALSE(ResizeQuadEffectController::instance);
    ResizeQuadEffectController::RebuildTextures(-1);
    ASSERT_TRUE(ResizeQuadEffectController::instance);
    EXPECT_FALSE(ResizeQuadEffectController::instance->FlipTexture)
        << "a fresh controller, not the first runtime's";
}

}  // namespace

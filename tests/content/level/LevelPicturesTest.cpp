// The level as a player sees it on a portrait phone, drawn headlessly while the autoplay plays
// it: the glass picked, the pour, the toppings floating, the empty glass. Each picture is kept in
// out/ and its telling pixels are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/level/LevelAutoplay.h"
#include "content/scenes/GamePlayWorld.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/ImageIO.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "tests/content/scenes/GamePlayTestSupport.h"

namespace content::level {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

class LevelPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless = std::make_unique<engine::EglHeadless>(kWidth, kHeight, true);
        if (!headless->IsAvailable()) GTEST_SKIP() << headless->FailureReason();
        device = std::make_unique<engine::GlesDevice>([this] { return headless->Screen(); });
        level = std::make_unique<testing::LevelRuntime>();
        engine::RenderSystem::Install(*device, std::string(MIXSIP_SOURCE_DIR) + "/content/shaders");
        level->rt().advance(0.1);  // laid out again for the new screen size
    }
    void TearDown() override {
        level.reset();
        device.reset();
        headless.reset();
    }

    engine::PixelBuffer Save(const std::string& name) {
        device->SetRenderTarget(nullptr);
        engine::PixelBuffer image = device->ReadPixels();
        const std::filesystem::path out = std::filesystem::path(MIXSIP_SOURCE_DIR) / "out";
        std::filesystem::create_directories(out);
        engine::WritePng(out / ("level-" + name + ".png"), image);
        return image;
    }
    /// Points of the glass's inside, from its floor up to `height` metres, where the two
    /// pictures differ clearly.
    int Changed(const engine::PixelBuffer& a, const engine::PixelBuffer& b, float height) const {
        engine::Camera* camera = engine::Camera::main();
        int count = 0;
        for (float y = 1.2f; y < height; y += 0.25f) {
            for (float x = -2.5f; x <= 2.5f; x += 0.25f) {
                engine::Vector3 s = camera->WorldToScreenPoint({x, level_layout::kTableTop + y, 0});
                const int px = static_cast<int>(s.x);
                const int py = kHeight - 1 - static_cast<int>(s.y);
                auto p = a.Pixel(px, py);
                auto q = b.Pixel(px, py);
                int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
                count += d > 90;
            }
        }
        return count;
    }
    /// Runs until `done` holds; false, with the autoplay's journal, when the play ended first.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done) {
        level->rt().RunUntil([&] { return done() || autoplay->finished(); }, 60 * 120);
        if (done()) return ::testing::AssertionSuccess();
        std::string journal;
        for (const auto& line : autoplay->journal()) journal += line + "\n";
        return ::testing::AssertionFailure() << journal;
    }

    std::unique_ptr<engine::EglHeadless> headless;
    std::unique_ptr<engine::GlesDevice> device;
    std::unique_ptr<testing::LevelRuntime> level;
    LevelAutoplay* autoplay = nullptr;
};

TEST_F(LevelPicturesTest, TheGlassFillsWithTheRecipesLiquidsAndIsEmptyOnceDrunk) {
    AutoplayPlan plan;
    plan.recipe = "sunrise_punch";
    plan.glass = "tumbler";
    plan.toppings = 3;
    plan.lockedTopping = false;
    plan.pourSeconds = 2;
    autoplay = &LevelAutoplay::Begin(plan);
    ASSERT_TRUE(RunUntil([] { return CurrentLevelTask() == 1; }));
    level->rt().advance(0.3);
    const engine::PixelBuffer picked = Save("glass-picked");

    ASSERT_TRUE(
        RunUntil([&] { return autoplay->journal().back().find("valve 1") != std::string::npos; }));
    level->rt().advance(1.0);
    Save("pouring");
    ASSERT_TRUE(RunUntil([] { return CurrentLevelTask() == 3; }));
    level->rt().advance(2.0);
    engine::PixelBuffer floating = Save("toppings-floating");
    EXPECT_GT(Changed(floating, picked, 3.5f), 60) << "the poured liquids fill the glass";

    ASSERT_TRUE(RunUntil([] { return CurrentLevelTask() == 5; }));
    level->rt().advance(1.5);
    Save("drinking");
    // Shot before the fade turns the view to the character.
    ASSERT_TRUE(RunUntil([&] {
        return autoplay->journal().back().find("the drink is finished") != std::string::npos;
    }));
    level->rt().advance(0.3);
    engine::PixelBuffer empty = Save("empty-glass");
    EXPECT_LT(Changed(empty, picked, 2.8f), 15) << "nothing left in the glass but the straw";
}

}  // namespace
}  // namespace content::level

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/SceneRegistry.h"
#include "engine/render/ImageIO.h"
#include "presentation/loader/SceneLoaderOverlay.h"
#include "tests/engine/ui/UiGpuSupport.h"

namespace presentation::loader {
namespace {

class LoaderPixelTest : public engine::uitest::UiGpuTest {};

// Set MIXSIP_LOADER_SCREENSHOT to a file name to keep the picture.
TEST_F(LoaderPixelTest, TheBarFillsWithTheProgressOverTheCover) {
    Start(540, 960, engine::Color::black());
    engine::SceneRegistry::Register({"Next", "Scenes/Next", -1, nullptr, 0.2});
    SceneLoader& loader = CreateSceneLoader();
    loader.LoadScene("Next", 2);
    rt().advance(1);
    engine::PixelBuffer shot = Draw();
    if (const char* path = std::getenv("MIXSIP_LOADER_SCREENSHOT")) engine::WritePng(path, shot);

    EXPECT_TRUE(At(shot, 10, 10, {255, 176, 102, 255}));
    // The bar spans x 65..475 at y 210..246: white up to half way, the darker track after it.
    EXPECT_TRUE(At(shot, 150, 228, {255, 255, 255, 255}, 8));
    const auto track = shot.Pixel(400, shot.height - 1 - 228);
    EXPECT_LT(track[0] + track[1] + track[2], 3 * 200) << "not yet filled";
}

}  // namespace
}  // namespace presentation::loader

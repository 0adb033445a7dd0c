#include <gtest/gtest.h>

#include <string>

#include "tests/engine/graphics/RenderSceneSupport.h"

namespace engine::rendertest {
namespace {

using RenderSpriteStreakTest = SceneGpuTest;

bool Painted(const PixelBuffer& image, std::pair<int, int> p) {
    return image.Pixel(p.first, p.second)[0] > 128;
}

TEST_F(RenderSpriteStreakTest, AStretchedSpriteReachesBackAlongItsStreakAndThinsAsItGrows) {
    // 80 x 60 pixels over 8 x 6 units: 10 pixels per unit.
    Camera& camera = MakeCamera("camera", 3, Color::black());
    SpriteRenderer& sprite = MakeSquare("square", {1, 0, 0}, 1, Color::white());
    sprite.stretch = {2, 0};  // moving right: the picture reaches 2 units further left
    rt().frame();
    PixelBuffer image = Screenshot();
    auto at = [&](float x, float y) { return ReadBackPixel(camera.WorldToScreenPoint({x, y, 0})); };

    struct Case {
        float x, y;
        bool painted;
        const char* where;
    };
    const Case cases[] = {
        {1, 0, true, "the picture itself"},
        {0.7f, 0, true, "behind the head"},
        // The picture spans 0.5 to 1.5; streaked, its back edge moves from 0.5 to -1.5.
        {-1.3f, 0, true, "the far end of the streak"},
        {-1.7f, 0, false, "beyond the streak"},
        {1.7f, 0, false, "ahead of the picture"},
        // A 1-unit picture streaked by 2 keeps sqrt(1 / 3) of its width: 0.29 on each side.
        {0, 0.2f, true, "within the thinned width"},
        {0, 0.42f, false, "outside the thinned width"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Painted(image, at(c.x, c.y)), c.painted) << c.where;
    }
}

TEST_F(RenderSpriteStreakTest, AScaledPictureIsDrawnLargerAboutItsPivot) {
    Camera& camera = MakeCamera("camera", 3, Color::black());
    SpriteRenderer& sprite = MakeSquare("square", {1, 0, 0}, 1, Color::white());
    sprite.pictureScale = 2;  // the 1-unit square centred at x = 1 spans 0 to 2
    rt().frame();
    PixelBuffer image = Screenshot();
    auto at = [&](float x, float y) { return ReadBackPixel(camera.WorldToScreenPoint({x, y, 0})); };
    EXPECT_TRUE(Painted(image, at(0.15f, 0)));
    EXPECT_FALSE(Painted(image, at(-0.15f, 0)));
    EXPECT_TRUE(Painted(image, at(1, 0.85f)));
    EXPECT_FALSE(Painted(image, at(1, 1.15f)));
}

}  // namespace
}  // namespace engine::rendertest

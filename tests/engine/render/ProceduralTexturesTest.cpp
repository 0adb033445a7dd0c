/*
 * Generates small RGBA images and checks chosen pixels: opaque inside a shape, transparent outside
 * and partly covered at a soft edge. The shape tests look mainly at alpha, where coverage is
 * stored, while RGB keeps the plain colour. An impossible size gives a one pixel white image
 * instead of an empty buffer.
 */
#include "engine/render/ProceduralTextures.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Widened to int, so that a failure prints a number and not a character.
int Alpha(const PixelBuffer& image, int x, int y) {
    return image.Pixel(x, y)[3];
}

TEST(SoftCircle, BrightestInTheCentreFadingToTransparentCorners) {
    PixelBuffer circle = MakeSoftCircle(64);
    ASSERT_EQ(circle.width, 64);
    ASSERT_EQ(circle.height, 64);
    // The centre of an even-sized image lies on the corner between four pixels, so the middle of
    // this one is about 0.7 away and need not reach 255.
    EXPECT_GE(Alpha(circle, 32, 32), 250);
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
        EXPECT_EQ(Alpha(circle, x, y), 0);
    }
    // Falls off steadily from the centre to the rim, in every direction alike.
    for (int x = 33; x < 63; ++x) {
        EXPECT_LE(Alpha(circle, x, 32), Alpha(circle, x - 1, 32)) << x;
        // (x, 32) and (32, x) mirror each other across the diagonal and are equally far from the
        // centre.
        EXPECT_EQ(Alpha(circle, x, 32), Alpha(circle, 32, x)) << x;
    }
    EXPECT_EQ(Alpha(circle, 63, 32), 0);
    // Half way to the rim. The wide range of 40 to 220 leaves the exact curve of the falloff open.
    EXPECT_GT(Alpha(circle, 48, 32), 40);
    EXPECT_LT(Alpha(circle, 48, 32), 220);
}

TEST(SoftCircle, HardnessKeepsMoreOfTheRadiusOpaqueAndColourIsInRgb) {
    PixelBuffer soft = MakeSoftCircle(64, 0);
    PixelBuffer hard = MakeSoftCircle(64, 0.5f, {1, 0.5f, 0, 1});
    EXPECT_LT(Alpha(soft, 44, 32), 255);
    // Pixel 44 is about 12.5 from the centre, 0.39 of the radius of 32: within the opaque half of
    // the hard circle, but already fading in the soft one.
    EXPECT_EQ(Alpha(hard, 44, 32), 255);
    EXPECT_EQ(Alpha(hard, 0, 0), 0);
    // Near the rim, where alpha is fading, the colour must still be at full strength: 255, 128
    // (127.5 rounded up) and 0.
    auto rim = hard.Pixel(60, 32);
    EXPECT_EQ(rim[0], 255);
    EXPECT_EQ(rim[1], 128);
    EXPECT_EQ(rim[2], 0);
}

TEST(SolidCircle, OpaqueInsideTransparentOutsideWithASoftenedEdge) {
    PixelBuffer circle = MakeSolidCircle(32);
    EXPECT_EQ(Alpha(circle, 16, 16), 255);
    EXPECT_EQ(Alpha(circle, 27, 16), 255);
    EXPECT_EQ(Alpha(circle, 0, 0), 0);
    // With radius 16 around (16, 16), the diagonal meets the rim at 16 - 16 / sqrt(2).
    int edge = Alpha(circle, 4, 4);  // the rim crosses this pixel near (4.7, 4.7)
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
}

TEST(RoundedRect, CornersAreCutAndEdgesStayFull) {
    PixelBuffer rect = MakeRoundedRect(40, 20, 8);
    // The middle of this pixel is about 10.6 from the arc's centre at (8, 8), well outside the
    // radius of 8.
    EXPECT_EQ(Alpha(rect, 0, 0), 0);
    EXPECT_EQ(Alpha(rect, 39, 19), 0);
    // The arcs take up rows 0 to 7 and 12 to 19, so row 10 meets the straight part of the edge.
    EXPECT_EQ(Alpha(rect, 0, 10), 255);
    EXPECT_EQ(Alpha(rect, 20, 0), 255);
    EXPECT_EQ(Alpha(rect, 20, 10), 255);
    PixelBuffer square = MakeRoundedRect(40, 20, 0);
    EXPECT_EQ(Alpha(square, 0, 0), 255);
}

TEST(Gradient, RunsFromTheFirstColourToTheSecondAlongItsDirection) {
    const Color from{1, 0, 0, 1};
    const Color to{0, 0, 1, 0};
    PixelBuffer vertical = MakeGradient(4, 5, from, to, GradientDirection::Vertical);
    EXPECT_EQ(vertical.Pixel(3, 0), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    // Row 2 of 0 to 4 is exactly half way, and 127.5 rounds to 128. Alpha is blended like the
    // colours.
    EXPECT_EQ(vertical.Pixel(0, 2), (std::array<uint8_t, 4>{128, 0, 128, 128}));
    EXPECT_EQ(vertical.Pixel(0, 4), (std::array<uint8_t, 4>{0, 0, 255, 0}));
    PixelBuffer horizontal = MakeGradient(5, 2, from, to, GradientDirection::Horizontal);
    EXPECT_EQ(horizontal.Pixel(0, 1), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(horizontal.Pixel(4, 1), (std::array<uint8_t, 4>{0, 0, 255, 0}));
}

TEST(ProceduralTextures, ImpossibleSizeIsLoggedAndGivesTheWhitePixel) {
    EXPECT_EQ(MakeWhitePixel().pixels, (std::vector<uint8_t>{255, 255, 255, 255}));
    LogCapture log;
    PixelBuffer image = MakeSoftCircle(-3);
    EXPECT_TRUE(log.Contains("MakeSoftCircle"));
    EXPECT_EQ(image.pixels, MakeWhitePixel().pixels);
    // One impossible dimension is enough, even though the height of 5 is valid.
    EXPECT_EQ(MakeGradient(0, 5, Color::red(), Color::blue()).width, 1);
}

}  // namespace
}  // namespace engine

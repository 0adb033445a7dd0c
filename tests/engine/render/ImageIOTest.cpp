/*
 * Writes pixel buffers to PNG files in a scratch directory and reads them back, expecting
 * identical bytes on success, and a false or empty result with a log line on failure.
 */
#include "engine/render/ImageIO.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ProceduralTextures.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using engine::rendertest::ScratchDir;

TEST(ImageIO, PngRoundTripKeepsEveryPixelIncludingAlphaAndOrientation) {
    ScratchDir dir;
    PixelBuffer image = MakeGradient(7, 5, {1, 0, 0, 1}, {0, 1, 0, 0.2f});
    // Four different values in one corner pixel, so that swapped channels, a flipped image or
    // colour scaled by alpha would all change the bytes.
    image.SetPixel(0, 0, {1, 2, 3, 4});
    ASSERT_TRUE(WritePng(dir.Path() / "gradient.png", image));
    auto loaded = ReadPng(dir.Path() / "gradient.png");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 7);
    EXPECT_EQ(loaded->height, 5);
    EXPECT_EQ(loaded->pixels, image.pixels);
}

TEST(ImageIO, FailuresAreLoggedAndReported) {
    ScratchDir dir;
    LogCapture log;
    EXPECT_FALSE(ReadPng(dir.Path() / "missing.png").has_value());
    dir.Write("text.png", "not an image");
    EXPECT_FALSE(ReadPng(dir.Path() / "text.png").has_value());
    PixelBuffer malformed(4, 4);
    // A 4 x 4 image needs 4 * 4 * 4 = 64 bytes, so 10 contradict its stated size.
    malformed.pixels.resize(10);
    EXPECT_FALSE(WritePng(dir.Path() / "malformed.png", malformed));
    EXPECT_FALSE(WritePng(dir.Path() / "no_such_folder" / "a.png", MakeWhitePixel()));
    // Two failed reads and two failed writes, one line each.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("missing.png"));
}

}  // namespace
}  // namespace engine

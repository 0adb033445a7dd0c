/*
 * Draws simple shapes through the GLES device and checks the pixels that come back. Tests follow
 * the same path: clear, set a blend mode or viewport if needed, draw quads or a mesh with the
 * unlit colour shader, then read the image and compare chosen pixels with worked-out bytes.
 * Coordinates count from the top left throughout, so a flipped read-back or viewport shows as a
 * failure. Some tests also watch the device's counters for draw calls and buffer growth, to prove
 * that quads are batched and memory is reused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

// Adds nothing to GpuTest; it gives these tests a suite name of their own.
class GlesDrawTest : public GpuTest {};

struct ClearCase {
    Color color;
    Rgba expected;
};

TEST_F(GlesDrawTest, ClearColourIsReadBackEverywhere) {
    // Channels are scaled to bytes: 0.5 * 255 = 127.5 is expected as 128 and 0.25 * 255 = 63.75 as
    // 64. The tolerance of 1 below allows for drivers that round the other way.
    const ClearCase cases[] = {
        {{1, 0, 0, 1}, {255, 0, 0, 255}},
        {{0, 0.5f, 1, 0.25f}, {0, 128, 255, 64}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Device().Clear(c.color);
        PixelBuffer image = Device().ReadPixels();
        ASSERT_EQ(image.width, kSize);
        ASSERT_EQ(image.height, kSize);
        // Three corners and one inner pixel stand for the whole image.
        for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {31, 40}}) {
            EXPECT_TRUE(PixelNear(image, x, y, c.expected, 1));
        }
    }
}

TEST_F(GlesDrawTest, QuadCoversExactlyItsPixelsCountedFromTheTopLeft) {
    Device().Clear({0, 0, 0, 1});
    Material material;
    // Covers columns 8 to 8 + 16 - 1 = 23 and rows 4 to 4 + 12 - 1 = 15. The checks take the first
    // and last pixel inside, then one step beyond each of the four edges.
    Quad quad{.x = 8, .y = 4, .width = 16, .height = 12, .color = {1, 0, 0, 1}};
    Device().DrawQuads({&quad, 1}, *Shaders().Get("unlit_color"), ScreenMatrix(), material);
    PixelBuffer image = Device().ReadPixels();

    const Rgba red{255, 0, 0, 255};
    const Rgba black{0, 0, 0, 255};
    EXPECT_TRUE(PixelNear(image, 8, 4, red));
    EXPECT_TRUE(PixelNear(image, 23, 15, red));
    EXPECT_TRUE(PixelNear(image, 7, 4, black));
    EXPECT_TRUE(PixelNear(image, 24, 15, black));
    EXPECT_TRUE(PixelNear(image, 8, 3, black));
    EXPECT_TRUE(PixelNear(image, 8, 16, black));
    // Upside-down read-back would put the quad near the bottom.
    EXPECT_TRUE(PixelNear(image, 8, kSize - 5, black));
}

TEST_F(GlesDrawTest, MeshDrawsTheSameWithShortLongAndNoIndices) {
    const Color green{0, 1, 0, 1};
    const std::vector<Vertex> corners = {{{16, 16, 0}, {0, 0}, green},
                                         {{48, 16, 0}, {1, 0}, green},
                                         {{48, 48, 0}, {1, 1}, green},
                                         {{16, 48, 0}, {0, 1}, green}};
    // Two triangles that share the diagonal from (16, 16) to (48, 48).
    const std::vector<uint16_t> shortIndices = {0, 1, 2, 2, 3, 0};
    const std::vector<uint32_t> longIndices = {0, 1, 2, 2, 3, 0};
    // The same six corners written out one by one, for the draw without indices.
    const std::vector<Vertex> triangles = {corners[0], corners[1], corners[2],
                                           corners[2], corners[3], corners[0]};
    auto shader = Shaders().Get("unlit_color");
    Material material;

    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Clearing on each pass stops the square of the previous way from passing for this one.
        Device().Clear({0, 0, 0, 1});
        if (way == 0) Device().DrawMesh(corners, shortIndices, *shader, ScreenMatrix(), material);
        if (way == 1) Device().DrawMesh(corners, longIndices, *shader, ScreenMatrix(), material);
        if (way == 2) {
            // The empty span needs its element type to select an overload; with no indices the
            // vertices are taken in order, three to a triangle.
            Device().DrawMesh(triangles, std::span<const uint16_t>{}, *shader, ScreenMatrix(),
                              material);
        }
        PixelBuffer image = Device().ReadPixels();
        // This point and the next lie on the shared diagonal, where a gap between the triangles
        // would show.
        EXPECT_TRUE(PixelNear(image, 17, 17, {0, 255, 0, 255}));
        EXPECT_TRUE(PixelNear(image, 46, 46, {0, 255, 0, 255}));
        EXPECT_TRUE(PixelNear(image, 32, 10, {0, 0, 0, 255}));
        EXPECT_TRUE(PixelNear(image, 50, 32, {0, 0, 0, 255}));
    }
}

TEST_F(GlesDrawTest, IndexPastTheVerticesSkipsTheMeshWithAnError) {
    LogCapture log;
    Device().Clear({0, 0, 0, 1});
    const std::vector<Vertex> vertices(3, Vertex{{32, 32, 0}, {0, 0}, {1, 1, 1, 1}});
    // With three vertices the last valid index is 2. The value 70000 also does not fit in 16 bits,
    // so the check has to work on the wide indices.
    const std::vector<uint32_t> indices = {0, 1, 70000};
    Material material;
    Device().DrawMesh(vertices, indices, *Shaders().Get("unlit_color"), ScreenMatrix(), material);
    EXPECT_TRUE(log.Contains("index points past"));
    // The mesh is dropped as a whole before any draw call is issued, even though two of its
    // indices are valid.
    EXPECT_EQ(Device().DrawCallCount(), 0);
}

// One quad per pixel, coloured by its position, shows every quad of a batch landed where it
// should; a second frame with other colours shows the reused buffer does not serve stale data.
void DrawPixelGrid(GlesDevice& device, Shader& shader, int width, int height, bool inverted) {
    std::vector<Quad> quads;
    quads.reserve(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Steps of 4 give the bytes 0 to 252, repeating every 64 pixels, so neighbours differ
            // by more than the tolerance of 1. Pixel (3, 10) gets red 12 and green 40, or the
            // reverse when inverted.
            float r = static_cast<float>(x % 64) * 4 / 255.0f;
            float g = static_cast<float>(y % 64) * 4 / 255.0f;
            if (inverted) std::swap(r, g);
            quads.push_back({.x = static_cast<float>(x),
                             .y = static_cast<float>(y),
                             .width = 1,
                             .height = 1,
                             .color = {r, g, 0.5f, 1}});
        }
    }
    Material material;
    device.DrawQuads(quads, shader, PixelMatrix(width, height), material);
}

::testing::AssertionResult GridMatches(const PixelBuffer& image, bool inverted) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            int r = (x % 64) * 4;
            int g = (y % 64) * 4;
            if (inverted) std::swap(r, g);
            auto result = PixelNear(image, x, y, {r, g, 128, 255}, 1);
            if (!result) return result;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GlesDrawTest, QuadBatchIsOneDrawCallAndEveryFrameShowsItsOwnData) {
    auto shader = Shaders().Get("unlit_color");
    Device().SetBlendMode(BlendMode::None);
    int growthsAfterFirstFrame = 0;
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        // Odd frames swap red and green, so data left over from the frame before would not match.
        bool inverted = frame % 2 == 1;
        // The counter runs on across frames, so only the difference belongs to this one.
        int64_t callsBefore = Device().DrawCallCount();
        Device().Clear({0, 0, 0, 1});
        DrawPixelGrid(Device(), *shader, kSize, kSize, inverted);
        EXPECT_EQ(Device().DrawCallCount() - callsBefore, 1);
        EXPECT_TRUE(GridMatches(Device().ReadPixels(), inverted));
        // The first frame may have to enlarge the buffer to hold the batch. The later frames are
        // the same size, so the count must not move again.
        if (frame == 0) growthsAfterFirstFrame = Device().BufferGrowths();
    }
    EXPECT_EQ(Device().BufferGrowths(), growthsAfterFirstFrame);
}

// At four corners each, 20480 quads have 81920 vertices, while a 16-bit index reaches 65536 of
// them. That is 16384 quads, used up in row 102, so a batch that is not split or widened would go
// wrong in the rows below.
TEST_F(GlesDrawTest, BatchLargerThanShortIndicesReachIsDrawnInFull) {
    headless_->Resize(160, 128);  // 20480 quads, more than 16-bit indices address at once
    Device().SetRenderTarget(nullptr);
    Device().SetBlendMode(BlendMode::None);
    Device().Clear({0, 0, 0, 1});
    DrawPixelGrid(Device(), *Shaders().Get("unlit_color"), 160, 128, false);
    PixelBuffer image = Device().ReadPixels();
    ASSERT_EQ(image.width, 160);
    EXPECT_TRUE(GridMatches(image, false));
}

TEST_F(GlesDrawTest, ViewportIsPlacedFromTheTopLeftOfTheTarget) {
    Device().Clear({0, 0, 0, 1});
    Device().SetViewport(32, 0, 32, 16);
    // With the identity matrix these are clip coordinates, and -1 to 1 fills exactly the viewport:
    // columns 32 to 63, rows 0 to 15.
    Quad clip{.x = -1, .y = -1, .width = 2, .height = 2, .color = {1, 1, 1, 1}};
    Material material;
    Device().DrawQuads({&clip, 1}, *Shaders().Get("unlit_color"), kIdentityMatrix, material);
    PixelBuffer image = Device().ReadPixels();
    EXPECT_TRUE(PixelNear(image, 32, 0, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(image, 63, 15, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelNear(image, 31, 0, {0, 0, 0, 255}));
    // One row below the viewport. OpenGL counts rows from the bottom, so an unconverted y would
    // have filled the bottom of the image instead.
    EXPECT_TRUE(PixelNear(image, 40, 16, {0, 0, 0, 255}));
}

struct BlendCase {
    BlendMode mode;
    Rgba expected;
};

TEST_F(GlesDrawTest, BlendModesCombineHalfTransparentBlueOverRed) {
    // Blue with alpha 0.5 goes over opaque red. Alpha halves both colours; Additive adds half the
    // blue and keeps all the red; Premultiplied takes blue as already scaled, so it adds all of it
    // and halves the red. None stores the source as it is, including its alpha of 128.
    const BlendCase cases[] = {
        {BlendMode::Alpha, {128, 0, 128, 255}},
        {BlendMode::Additive, {255, 0, 128, 255}},
        {BlendMode::Premultiplied, {128, 0, 255, 255}},
        {BlendMode::None, {0, 0, 255, 128}},
    };
    auto shader = Shaders().Get("unlit_color");
    Material material;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The base coat is laid without blending, so the mode left by the previous row has no
        // effect on it.
        Device().SetBlendMode(BlendMode::None);
        Device().Clear({0, 0, 0, 1});
        Quad red{.x = 0, .y = 0, .width = 64, .height = 64, .color = {1, 0, 0, 1}};
        Device().DrawQuads({&red, 1}, *shader, ScreenMatrix(), material);
        Device().SetBlendMode(c.mode);
        Quad blue{.x = 16, .y = 16, .width = 32, .height = 32, .color = {0, 0, 1, 0.5f}};
        Device().DrawQuads({&blue, 1}, *shader, ScreenMatrix(), material);
        PixelBuffer image = Device().ReadPixels();
        EXPECT_TRUE(PixelNear(image, 32, 32, c.expected, 2));
        // Outside the blue square, which starts at 16, the red must be untouched.
        EXPECT_TRUE(PixelNear(image, 4, 4, {255, 0, 0, 255}));
    }
}

TEST_F(GlesDrawTest, AdditiveQuadsSumTheirAlphaIntoATransparentTarget) {
    Device().Clear({0, 0, 0, 0});
    Device().SetBlendMode(BlendMode::Additive);
    std::vector<Quad> particles(
        3, Quad{.x = 10, .y = 10, .width = 20, .height = 20, .color = {1, 1, 1, 0.25f}});
    particles[2].x = 20;  // overlaps the other two only in part
    Material material;
    Device().DrawQuads(particles, *Shaders().Get("unlit_color"), ScreenMatrix(), material);
    PixelBuffer image = Device().ReadPixels();
    // Two quads cover this pixel: 0.25 + 0.25 = 0.5, or 128. At (25, 12) the third joins in and
    // gives 0.75, or 191. Alpha is summed as it is; weighted by itself, two quads would give only
    // 0.125.
    EXPECT_NEAR(image.Pixel(12, 12)[3], 128, 2);
    EXPECT_NEAR(image.Pixel(25, 12)[3], 191, 2);
    EXPECT_EQ(image.Pixel(40, 40)[3], 0);
}

}  // namespace
}  // namespace engine::rendertest

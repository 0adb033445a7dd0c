/*
 * Checks the bookkeeping of a device that needs no graphics context. Target and blend mode are set
 * first and are then recorded with the draw that follows, together with its shader and material.
 * The counters add up over several calls until ResetCounts, while LastDraw describes the latest
 * one. Read-back returns zeroed pixels at the size of whatever is bound.
 */
#include "engine/render/NullDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

TEST(NullDevice, CountsDrawsAndRemembersTheLastOne) {
    NullDevice device;
    auto shader = device.CreateShader("fluid", "v", "f");
    auto target = device.CreateRenderTarget(32, 16);
    Material material;
    material.SetFloat("u_Threshold", 0.5f);
    std::vector<Quad> quads(2000);
    std::vector<Vertex> vertices(3);

    device.SetRenderTarget(target);
    device.SetBlendMode(BlendMode::Additive);
    device.Clear(Color::clear());
    device.DrawMesh(vertices, std::span<const uint16_t>{}, *shader, kIdentityMatrix, material);
    device.DrawQuads(quads, *shader, kIdentityMatrix, material);

    const auto& counts = device.Counts();
    EXPECT_EQ(counts.drawCalls, 2);
    EXPECT_EQ(counts.quads, 2000);
    // DrawMesh adds its 3 vertices and DrawQuads 4 for each quad, so 3 + 2000 * 4 = 8003.
    EXPECT_EQ(counts.vertices, 3 + 8000);
    EXPECT_EQ(counts.clears, 1);
    // Asserted, since the lines below dereference it. It describes the DrawQuads call, the later
    // of the two.
    ASSERT_TRUE(device.LastDraw().has_value());
    EXPECT_EQ(device.LastDraw()->shader, "fluid");
    EXPECT_EQ(device.LastDraw()->quads, 2000u);
    EXPECT_EQ(device.LastDraw()->blend, BlendMode::Additive);
    EXPECT_EQ(device.LastDraw()->target, target);
    EXPECT_FLOAT_EQ(device.LastDraw()->material.GetFloat("u_Threshold"), 0.5f);

    device.ResetCounts();
    EXPECT_EQ(device.Counts().drawCalls, 0);
}

TEST(NullDevice, InvalidShaderAndEmptyBatchAreNotCountedAsDraws) {
    NullDevice device;
    // A Shader constructed from a name alone, without a device, is not valid.
    Shader failed("broken");
    Material material;
    std::vector<Quad> quads(4);
    device.DrawQuads(quads, failed, kIdentityMatrix, material);
    device.DrawQuads({}, *device.CreateShader("ok", "", ""), kIdentityMatrix, material);
    EXPECT_EQ(device.Counts().drawCalls, 0);
    // Two calls drew nothing but skippedDraws is 1, so it is not simply the number of calls
    // without a draw.
    EXPECT_EQ(device.Counts().skippedDraws, 1);
}

TEST(NullDevice, ReadBackIsZeroedAtTheBoundTargetsSize) {
    NullDevice device({100, 50});
    // No target has been bound yet, so this reads the screen, whose size was given to the
    // constructor.
    PixelBuffer screen = device.ReadPixels();
    EXPECT_EQ(screen.width, 100);
    EXPECT_EQ(screen.height, 50);
    EXPECT_TRUE(
        std::all_of(screen.pixels.begin(), screen.pixels.end(), [](uint8_t v) { return v == 0; }));
    auto target = device.CreateRenderTarget(8, 4);
    device.SetRenderTarget(target);
    device.RecreateRenderTarget(*target, 16, 2, true);
    EXPECT_EQ(device.ReadPixels().pixels.size(), 16u * 2 * 4);
    EXPECT_TRUE(target->HasDepth());
}

}  // namespace
}  // namespace engine

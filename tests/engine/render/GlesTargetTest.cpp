/*
 * Draws into offscreen render targets and the headless screen through a real OpenGL ES device and
 * checks the pixels read back. Clear, DrawQuads and ReadPixels act on whatever target is bound at
 * that moment, so the order of the SetRenderTarget calls decides what each check sees. The
 * fixture's helpers fill a target with two colours and stretch a texture over the screen. Rows of
 * a read-back count from the top, while v is 1 at the top of a target's texture.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ImageIO.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

class GlesTargetTest : public GpuTest {
protected:
    // Blue below, green in the top half of what was drawn into the target.
    std::shared_ptr<RenderTarget> MakeTwoToneTarget(int width, int height) {
        auto target = Device().CreateRenderTarget(width, height);
        // The target stays bound on return, so a test that wants the screen has to bind nullptr
        // itself.
        Device().SetRenderTarget(target);
        Device().Clear({0, 0, 1, 1});
        // PixelMatrix puts y 0 at the top, so y from 0 to height / 2 is the upper half: rows 0 to
        // 7 for a height of 16.
        Quad top{.x = 0,
                 .y = 0,
                 .width = static_cast<float>(width),
                 .height = static_cast<float>(height) / 2,
                 .color = {0, 1, 0, 1}};
        Material material;
        Device().DrawQuads({&top, 1}, *Shaders().Get("unlit_color"), PixelMatrix(width, height),
                           material);
        return target;
    }

    // vTop becomes v0, the upper edge of the quad, and vBottom v1. The quad and matrix are sized
    // for kSize pixels, so the screen has to be bound first.
    void DrawTextureFullScreen(const std::shared_ptr<Texture>& texture, float vTop, float vBottom) {
        Material material;
        material.SetTexture("u_Texture", texture);
        Quad screen{.x = 0, .y = 0, .width = kSize, .height = kSize, .v0 = vTop, .v1 = vBottom};
        Device().DrawQuads({&screen, 1}, *Shaders().Get("unlit_texture"), ScreenMatrix(), material);
    }
};

TEST_F(GlesTargetTest, TargetReadBackIsTopRowFirst) {
    auto target = MakeTwoToneTarget(16, 16);
    EXPECT_EQ(Device().TargetSize(), (PixelSize{16, 16}));
    PixelBuffer image = Device().ReadPixels();
    ASSERT_EQ(image.width, 16);
    // Rows 2 and 13 lie well away from the colour boundary at row 8, and a flipped read-back would
    // swap the two colours.
    EXPECT_TRUE(PixelNear(image, 3, 2, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(image, 3, 13, {0, 0, 255, 255}));
}

TEST_F(GlesTargetTest, TargetTextureDrawnOnTheScreenShowsWhatWasDrawnWithVOneAtTheTop) {
    auto target = MakeTwoToneTarget(16, 16);
    Device().SetRenderTarget(nullptr);
    EXPECT_EQ(Device().TargetSize(), (PixelSize{kSize, kSize}));
    Device().Clear({0, 0, 0, 1});
    // The 16 pixel picture is stretched to 64, which moves the colour boundary to row 32; rows 8
    // and 56 are far from it on either side.
    DrawTextureFullScreen(target->ColorTexture(), 1, 0);
    PixelBuffer image = Device().ReadPixels();
    EXPECT_TRUE(PixelNear(image, 32, 8, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(image, 32, 56, {0, 0, 255, 255}));
}

TEST_F(GlesTargetTest, CreatingATargetMidFrameKeepsDrawingToTheBoundOne) {
    Device().Clear({1, 0, 0, 1});
    // Setting up a target in GL means binding its framebuffer for a moment. The next Clear must
    // still reach the screen, which the width of 64 and the green pixel show.
    auto target = Device().CreateRenderTarget(8, 8, true);
    Device().Clear({0, 1, 0, 1});
    PixelBuffer image = Device().ReadPixels();
    ASSERT_EQ(image.width, kSize);
    EXPECT_TRUE(PixelNear(image, 40, 40, {0, 255, 0, 255}));
}

TEST_F(GlesTargetTest, RecreatedTargetTakesTheNewSizeAndKeepsItsTextureObject) {
    auto target = MakeTwoToneTarget(16, 16);
    // Held across the resize, so that the comparison below shows the same object was resized and
    // not replaced.
    auto texture = target->ColorTexture();
    Device().RecreateRenderTarget(*target, 32, 8, false);
    EXPECT_EQ(target->Width(), 32);
    EXPECT_EQ(target->Height(), 8);
    EXPECT_EQ(target->ColorTexture(), texture);
    EXPECT_EQ(texture->Width(), 32);
    // It was bound, so the device now covers the new size.
    EXPECT_EQ(Device().TargetSize(), (PixelSize{32, 8}));
    Device().Clear({1, 1, 0, 1});
    PixelBuffer image = Device().ReadPixels();
    ASSERT_EQ(image.width, 32);
    // The far corner of the new size; column 31 did not exist at the old width of 16.
    EXPECT_TRUE(PixelNear(image, 31, 7, {255, 255, 0, 255}));
}

TEST_F(GlesTargetTest, DepthBufferHidesFartherQuadsOnlyWhenTheTargetHasOne) {
    for (bool withDepth : {true, false}) {
        SCOPED_TRACE(withDepth);
        auto target = Device().CreateRenderTarget(16, 16, withDepth);
        EXPECT_EQ(target->HasDepth(), withDepth);
        Device().SetRenderTarget(target);
        // Enabled in both passes, so the depth buffer is the only difference between them. Without
        // one, GL lets fragments pass the depth test.
        Device().SetDepthTest(true);
        Device().Clear({0, 0, 0, 1});
        Material material;
        auto shader = Shaders().Get("unlit_color");
        // The matrix leaves z unchanged, and in clip space -0.5 is nearer than 0.5. The near quad
        // is drawn first, so drawing order alone would leave the far red one on top.
        Quad nearQuad{.x = 0, .y = 0, .width = 16, .height = 16, .color = {0, 1, 0, 1}, .z = -0.5f};
        Quad farQuad = nearQuad;
        farQuad.color = {1, 0, 0, 1};
        farQuad.z = 0.5f;
        Device().DrawQuads({&nearQuad, 1}, *shader, PixelMatrix(16, 16), material);
        Device().DrawQuads({&farQuad, 1}, *shader, PixelMatrix(16, 16), material);
        Device().SetDepthTest(false);
        Rgba expected = withDepth ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255};
        EXPECT_TRUE(PixelNear(Device().ReadPixels(), 8, 8, expected));
    }
}

TEST_F(GlesTargetTest, ImpossibleTargetSizeIsLoggedAndGivesAUsableOnePixelTarget) {
    LogCapture log;
    auto target = Device().CreateRenderTarget(0, -5);
    EXPECT_TRUE(log.Contains("CreateRenderTarget"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Width(), 1);
    Device().SetRenderTarget(target);
    Device().Clear({1, 0, 1, 1});
    // Reading the colour back proves that the target can be drawn to, not just that an object was
    // returned.
    EXPECT_TRUE(PixelNear(Device().ReadPixels(), 0, 0, {255, 0, 255, 255}));
}

TEST_F(GlesTargetTest, ResizedHeadlessScreenIsPickedUpWhenTheScreenIsBound) {
    headless_->Resize(40, 24);
    EXPECT_EQ(Device().DrawableSize(), (PixelSize{40, 24}));
    // The bind comes before the Clear, because that is when the device takes up the resized
    // screen.
    Device().SetRenderTarget(nullptr);
    Device().Clear({0, 1, 1, 1});
    PixelBuffer image = Device().ReadPixels();
    EXPECT_EQ(image.width, 40);
    EXPECT_EQ(image.height, 24);
    EXPECT_TRUE(PixelNear(image, 39, 23, {0, 255, 255, 255}));
}

TEST_F(GlesTargetTest, ScreenCaptureWritesTheScreenAsPng) {
    ScratchDir dir;
    auto target = MakeTwoToneTarget(8, 8);  // left bound, to show the capture rebinds the screen
    Device().SetRenderTarget(nullptr);
    Device().Clear({1, 0.5f, 0, 1});
    Device().SetRenderTarget(target);
    ASSERT_TRUE(CaptureScreen(Device(), dir.Path() / "screen.png"));
    auto image = ReadPng(dir.Path() / "screen.png");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, kSize);
    // 0.5 * 255 is 127.5, which may end up as 127 or 128, hence the tolerance of 1.
    EXPECT_TRUE(PixelNear(*image, 10, 50, {255, 128, 0, 255}, 1));
}

}  // namespace
}  // namespace engine::rendertest

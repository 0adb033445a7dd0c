/*
 * Checks how material values and textures reach a shader on the GLES device, by drawing one quad
 * over the whole target and reading pixels back. The material tests use a palette shader whose
 * output depends on two arrays and a picked index, so a value that is lost, stale or of the wrong
 * type changes the colour. The texture tests build on the same fixture and show small images
 * stretched over the target. Refused input is checked twice: by the log, and by what is still
 * drawn afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/NullDevice.h"
#include "engine/render/ProceduralTextures.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::rendertest {
namespace {

// Reads the position alone, so a draw must also work when the quad's other data has no attribute
// to go to.
constexpr const char* kPlainVertex = R"(#version 300 es
in vec3 a_Position;
uniform mat4 u_MVP;
void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }
)";

// Picks one of ten styles by a float, the way the liquid shader looks up its colours.
constexpr const char* kPaletteFragment = R"(#version 300 es
precision highp float;
uniform vec4 u_Palette[10];
uniform float u_Weights[10];
uniform float u_Pick;
out vec4 o_Color;
void main() {
    int i = int(u_Pick + 0.5);
    o_Color = vec4(u_Palette[i].rgb * u_Weights[i], u_Palette[i].a);
}
)";

class GlesMaterialTest : public GpuTest {
protected:
    // The clear to opaque black comes first, so nothing from an earlier draw in the same test can
    // show through.
    PixelBuffer DrawFullScreen(const Shader& shader, const Material& material) {
        Device().Clear({0, 0, 0, 1});
        Quad screen{.x = 0, .y = 0, .width = kSize, .height = kSize};
        Device().DrawQuads({&screen, 1}, shader, ScreenMatrix(), material);
        return Device().ReadPixels();
    }

    // Style i is (i/9, 1 - i/9, 1 for odd i or else 0): style 3 comes out as the bytes 85, 170,
    // 255. Only the last weight is 0.5, so an upload that stops short of element 9 shows. u_Pick
    // is left for the test to set.
    Material PaletteMaterial() {
        std::vector<Color> palette;
        std::vector<float> weights;
        for (int i = 0; i < 10; ++i) {
            palette.push_back({i / 9.0f, 1 - i / 9.0f, (i % 2) ? 1.0f : 0.0f, 1});
            weights.push_back(i == 9 ? 0.5f : 1.0f);
        }
        Material material;
        material.SetColorArray("u_Palette", palette);
        material.SetFloatArray("u_Weights", weights);
        return material;
    }
};

TEST_F(GlesMaterialTest, FloatAndColourArraysReachEveryElementOfTheShaderArrays) {
    auto shader = Device().CreateShader("palette", kPlainVertex, kPaletteFragment);
    ASSERT_TRUE(shader->IsValid());
    Material material = PaletteMaterial();
    struct Case {
        float pick;
        Rgba expected;
    };
    // First, inner and last element: an upload that sent just the first would pass row one and
    // fail the others.
    const Case cases[] = {
        {0, {0, 255, 0, 255}},
        {3, {85, 170, 255, 255}},
        {9, {128, 0, 128, 255}},  // weight 0.5 on (1, 0, 1)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pick);
        // One material serves all rows; changing the pick must leave its arrays in place.
        material.SetFloat("u_Pick", c.pick);
        EXPECT_TRUE(PixelNear(DrawFullScreen(*shader, material), 20, 20, c.expected, 2));
    }
}

TEST_F(GlesMaterialTest, PropertiesTheShaderLacksAreIgnoredSilently) {
    auto shader = Device().CreateShader("palette", kPlainVertex, kPaletteFragment);
    Material material = PaletteMaterial();
    material.SetFloat("u_Pick", 0);
    material.SetFloat("u_NotInTheShader", 3);
    material.SetColorArray("u_AlsoMissing", {{1, 1, 1, 1}});
    // Capture starts after the material is filled in, so the empty log speaks for the draw itself.
    LogCapture log;
    EXPECT_TRUE(PixelNear(DrawFullScreen(*shader, material), 20, 20, {0, 255, 0, 255}, 2));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GlesMaterialTest, ValueOfTheWrongTypeIsWarnedOnceAndLeftUnset) {
    auto shader = Device().CreateShader("palette", kPlainVertex, kPaletteFragment);
    Material material = PaletteMaterial();
    material.SetFloat("u_Pick", 3);
    // This draw leaves 3 in the shader's u_Pick, which the last check relies on.
    DrawFullScreen(*shader, material);
    // Replaces the float by a colour under the same name, while the shader declares u_Pick as a
    // float.
    material.SetColor("u_Pick", {1, 1, 1, 1});
    LogCapture log;
    PixelBuffer first = DrawFullScreen(*shader, material);
    DrawFullScreen(*shader, material);
    // Two draws with the bad value give a single warning, so a faulty material does not fill the
    // log on every frame.
    EXPECT_EQ(log.Count("u_Pick"), 1u);
    // Style 3 again: the mistyped colour is not applied, and the uniform is not reset to zero
    // either, unlike one that the material leaves out.
    EXPECT_TRUE(PixelNear(first, 20, 20, {85, 170, 255, 255}, 2));
}

TEST_F(GlesMaterialTest, AUniformAMaterialLeavesOutIsZeroNotThePreviousDrawsValue) {
    auto shader = Device().CreateShader("palette", kPlainVertex, kPaletteFragment);
    ASSERT_TRUE(shader->IsValid());
    Material first = PaletteMaterial();
    first.SetFloat("u_Pick", 3);
    ASSERT_TRUE(PixelNear(DrawFullScreen(*shader, first), 20, 20, {85, 170, 255, 255}, 2));
    // No pick and no weights: style 0 at weight 0, whatever the first material set.
    Material second;
    second.SetColorArray("u_Palette", {{0.2f, 0.4f, 0.6f, 1}});
    // The shader weights only red, green and blue, so alpha still comes from the palette entry and
    // stays at 255.
    EXPECT_TRUE(PixelNear(DrawFullScreen(*shader, second), 20, 20, {0, 0, 0, 255}, 2));
}

TEST_F(GlesMaterialTest, KeywordCompilesTheTintedVariantOfAShader) {
    auto white = Device().CreateTexture(MakeWhitePixel());
    Material material("unlit_texture");
    material.SetTexture("u_Texture", white);
    // The tint is set from the start, but the plain variant does not use it, so the first draw
    // stays white.
    material.SetColor("u_Tint", {0, 1, 0, 1});
    EXPECT_TRUE(
        PixelNear(DrawFullScreen(*Shaders().Get(material), material), 5, 5, {255, 255, 255, 255}));
    // The variant is chosen when the library is asked with the material, so the shader has to be
    // fetched again after the keyword changes.
    material.EnableKeyword("TINT");
    EXPECT_TRUE(
        PixelNear(DrawFullScreen(*Shaders().Get(material), material), 5, 5, {0, 255, 0, 255}));
}

class GlesTextureTest : public GlesMaterialTest {
protected:
    // Red, green on the first row; blue, white on the second.
    std::vector<uint8_t> Checker() const {
        return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    }
    // Stretches the texture over the whole target: each texel of a 2 by 2 image covers a quarter
    // of it.
    PixelBuffer Show(const std::shared_ptr<Texture>& texture) {
        Material material;
        material.SetTexture("u_Texture", texture);
        return DrawFullScreen(*Shaders().Get("unlit_texture"), material);
    }
};

TEST_F(GlesTextureTest, FirstRowOfPixelsIsVZeroAndNearestKeepsTexelsCrisp) {
    auto texture = Device().CreateTexture(2, 2, Checker(), TextureFilter::Nearest);
    PixelBuffer image = Show(texture);
    EXPECT_TRUE(PixelNear(image, 1, 1, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(image, 62, 1, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(image, 1, 62, {0, 0, 255, 255}));
    // This pixel and the next stand on either side of the border between texels at 32; nearest
    // sampling must show pure colours right up to it.
    EXPECT_TRUE(PixelNear(image, 31, 31, {255, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(image, 33, 33, {255, 255, 255, 255}));
}

TEST_F(GlesTextureTest, LinearSamplingBlendsNeighbouringTexels) {
    auto texture = Device().CreateTexture(2, 2, Checker(), TextureFilter::Nearest);
    // The texture was created with nearest sampling, so this also shows that the filter can be
    // changed later.
    Device().SetTextureSampling(*texture, TextureFilter::Linear, TextureWrap::Clamp);
    EXPECT_EQ(texture->Filter(), TextureFilter::Linear);
    // All four texels meet here. Each channel is 255 in two of them, so the average is 127.5; the
    // pixel's centre is slightly past the exact middle, hence the wider tolerance.
    EXPECT_TRUE(PixelNear(Show(texture), 32, 32, {128, 128, 128, 255}, 4));
}

TEST_F(GlesTextureTest, UpdateReplacesContentsAndMalformedDataKeepsThem) {
    auto texture = Device().CreateTexture(2, 2, Checker(), TextureFilter::Nearest);
    const std::vector<uint8_t> yellow = {255, 255, 0, 255};
    // An update may change the size as well: the 2 by 2 texture becomes a single pixel.
    Device().UpdateTexture(*texture, 1, 1, yellow);
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_TRUE(PixelNear(Show(texture), 50, 50, {255, 255, 0, 255}));

    LogCapture log;
    // Two by two pixels need 16 bytes and only 4 are given. The call must be refused before the
    // size or the contents change.
    Device().UpdateTexture(*texture, 2, 2, yellow);
    EXPECT_TRUE(log.Contains("UpdateTexture"));
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_TRUE(PixelNear(Show(texture), 50, 50, {255, 255, 0, 255}));
}

TEST_F(GlesTextureTest, PixelDataOfTheWrongSizeGivesATransparentTextureAndAnError) {
    LogCapture log;
    // Checker holds 16 bytes where 4 by 4 pixels need 64. The texture still gets its declared
    // size, so callers receive a usable object and not null.
    auto texture = Device().CreateTexture(4, 4, Checker());
    EXPECT_TRUE(log.Contains("CreateTexture"));
    EXPECT_EQ(texture->Width(), 4);
    // Without blending the transparent texels replace the opaque black clear; with alpha blending
    // the result would be alpha 255 and would hide them.
    Device().SetBlendMode(BlendMode::None);
    EXPECT_TRUE(PixelNear(Show(texture), 10, 10, {0, 0, 0, 0}));
}

TEST_F(GlesTextureTest, ResourcesOfAnotherDeviceAreRefusedWithoutCrashing) {
    NullDevice other;
    auto foreign = other.CreateTexture(MakeWhitePixel());
    LogCapture log;
    Device().UpdateTexture(*foreign, 1, 1, std::vector<uint8_t>{1, 2, 3, 4});
    EXPECT_TRUE(log.Contains("another device"));
    // Sampled as white, like a texture that was never set.
    EXPECT_TRUE(PixelNear(Show(foreign), 10, 10, {255, 255, 255, 255}));

    auto foreignShader = other.CreateShader("x", "", "");
    Material material;
    // Blue is neither the clear colour of DrawFullScreen nor a likely result of the quad, so
    // finding it again shows the draw was skipped.
    Device().Clear({0, 0, 1, 1});
    Quad quad{.x = 0, .y = 0, .width = kSize, .height = kSize};
    Device().DrawQuads({&quad, 1}, *foreignShader, ScreenMatrix(), material);
    EXPECT_TRUE(PixelNear(Device().ReadPixels(), 10, 10, {0, 0, 255, 255}));
    // A refused target leaves the current one bound, so the size stays kSize and does not become
    // 8.
    Device().SetRenderTarget(other.CreateRenderTarget(8, 8));
    EXPECT_EQ(Device().TargetSize(), (PixelSize{kSize, kSize}));
}

}  // namespace
}  // namespace engine::rendertest

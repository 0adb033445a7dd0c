/*
 * Renders small scenes through a headless GLES device and judges them by single pixels of the
 * read-back image: meshes, a shader that does not compile, trails and a camera effect. A test
 * builds its objects with the fixture's helpers, runs one or more frames, then takes a screenshot
 * and maps a world point through the camera and ReadBackPixel to the pixel it inspects. The mesh
 * fixture adds a quad helper. The broken-shader fixture swaps the shader folder by overriding
 * ShaderRoot, which the base SetUp calls before the test body runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/CameraEffect.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/TrailRenderer.h"
#include "tests/engine/graphics/RenderSceneSupport.h"

namespace engine::rendertest {
namespace {

class RenderMeshTest : public SceneGpuTest {
protected:
    /// A unit square mesh at `at`, drawn with `shader`.
    MeshRenderer& MakeQuad(Vector3 at, const std::string& shader, Color tint) {
        GameObject& o = rt().Create("quad");
        o.transform().SetPosition(at);
        auto mesh = std::make_shared<Mesh>();
        // Corners run bottom left, top left, top right, bottom right. The uv list and the triangle
        // indices below follow this order, so the three lists must change together.
        mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->triangles = {0, 1, 2, 2, 3, 0};
        // Bounds come from the vertices, so this has to follow the lines that fill them.
        mesh->RecalculateBounds();
        o.AddComponent<MeshFilter>()->mesh = mesh;
        auto& renderer = *o.AddComponent<MeshRenderer>();
        // A new material per quad keeps the tint of one from showing on another in the same scene.
        renderer.material = std::make_shared<Material>(shader);
        renderer.material->EnableKeyword("TINT");
        renderer.material->SetColor("u_Tint", tint);
        return renderer;
    }
};

TEST_F(RenderMeshTest, MeshRendererDrawsItsMeshWithTheMaterialsUniforms) {
    Camera& camera = MakeCamera("cam", 3, Color::black());
    MeshRenderer& quad = MakeQuad({1, 1, 0}, "unlit_texture", {0, 1, 0, 1});
    rt().frame();
    PixelBuffer image = Screenshot();
    auto [x, y] = ReadBackPixel(camera.WorldToScreenPoint({1, 1, 0}));
    EXPECT_TRUE(PixelNear(image, x, y, {0, 255, 0, 255}));
    // The quad spans 0.5 to 1.5 on both axes, so (-1, -1) lies outside it and shows the camera's
    // black background.
    auto [ox, oy] = ReadBackPixel(camera.WorldToScreenPoint({-1, -1, 0}));
    EXPECT_TRUE(PixelNear(image, ox, oy, {0, 0, 0, 255}));
    EXPECT_TRUE(quad.isVisible());
}

TEST_F(RenderMeshTest, MaterialSamplesARenderTextureByName) {
    Camera& camera = MakeCamera("cam", 3, Color::black());
    camera.cullingMask = LayerMask::GetMask({"Default"});
    Camera& offscreen = MakeCamera("off", 3, {1, 0, 1, 1});
    // With no layer in its mask this camera draws nothing, so the texture holds just its magenta
    // clear colour. It also keeps the quad, which samples the texture, from being drawn into that
    // same texture.
    offscreen.cullingMask = 0;
    auto texture = std::make_shared<RenderTexture>(8, 8, 0);
    offscreen.targetTexture = texture;
    // White tint leaves the sampled colour as it is, and the screen camera clears to black, so
    // magenta at the centre must have come through the texture.
    MeshRenderer& quad = MakeQuad({0, 0, 0}, "unlit_texture", Color::white());
    quad.material->SetTexture("u_Texture", texture);
    rt().frame();
    auto [x, y] = ReadBackPixel(camera.WorldToScreenPoint({0, 0, 0}));
    EXPECT_TRUE(PixelNear(Screenshot(), x, y, {255, 0, 255, 255}));
}

/// Shaders from a scratch folder: the repository's sprite shader and a broken one.
class RenderBrokenShaderTest : public RenderMeshTest {
protected:
    // Called from the base SetUp, when dir_ is already constructed. The copied pair gives the test
    // a working shader beside the broken one; copy_file throws if a source is missing.
    std::filesystem::path ShaderRoot() override {
        const std::filesystem::path repo = std::string(MIXSIP_SOURCE_DIR) + "/content/shaders";
        for (const char* file : {"unlit_texture.vert", "unlit_texture.frag"}) {
            std::filesystem::copy_file(repo / file, dir_.Path() / file);
        }
        dir_.Write("broken.vert",
                   "in vec3 a_Position;\nuniform mat4 u_MVP;\n"
                   "void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }\n");
        // `nonsense` is undeclared and stands on the third line of the text, which is where the
        // "broken.frag:3" expected in the log comes from. Adding a line above it changes that
        // number.
        dir_.Write("broken.frag", "out vec4 o_Color;\nvoid main() {\n  o_Color = nonsense;\n}\n");
        return dir_.Path();
    }
    // Constructed before SetUp and destroyed after TearDown, so the folder exists for as long as
    // the renderer might read from it.
    ScratchDir dir_;
};

TEST_F(RenderBrokenShaderTest, ShaderThatFailsToCompileIsReportedWithFileAndLineAndSkipped) {
    Camera& camera = MakeCamera("cam", 3, Color::black());
    MeshRenderer& broken = MakeQuad({-1, 0, 0}, "broken", Color::white());
    MakeQuad({1, 0, 0}, "unlit_texture", Color::red());
    // Created before the first frame, so that the message from the failed compile is captured.
    LogCapture log;
    rt().frame();
    // The second frame draws the broken quad again. The count of exactly one below shows that a
    // failure is not reported anew in each frame.
    rt().frame();
    EXPECT_EQ(log.Count("broken.frag:3"), 1u);
    PixelBuffer image = Screenshot();
    auto [bx, by] = ReadBackPixel(camera.WorldToScreenPoint({-1, 0, 0}));
    auto [gx, gy] = ReadBackPixel(camera.WorldToScreenPoint({1, 0, 0}));
    // The broken quad leaves the background untouched, and the red quad in the same frame still
    // draws.
    EXPECT_TRUE(PixelNear(image, bx, by, {0, 0, 0, 255}));
    EXPECT_TRUE(PixelNear(image, gx, gy, {255, 0, 0, 255}));
    (void)broken;
}

class RenderTrailTest : public SceneGpuTest {};

TEST_F(RenderTrailTest, TrailRecordsItsPathAndForgetsPointsOlderThanItsTime) {
    Camera& camera = MakeCamera("cam", 3, Color::black());
    GameObject& o = rt().Create("comet");
    o.transform().SetPosition({-2, 0, 0});
    auto& trail = *o.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    // Equal widths make a ribbon of constant 0.6, or 0.3 to each side of the path. The probe at y
    // = 1 below is therefore well outside it.
    trail.startWidth = 0.6f;
    trail.endWidth = 0.6f;
    trail.startColor = Color::green();
    trail.endColor = Color::green();
    // Moves from x = -2 to -0.1 in 20 frames of 0.02 s. That is 0.4 s in all, less than the
    // trail's 0.5 s, so the oldest points have not yet expired when the count is checked.
    for (int i = 0; i < 20; ++i) {
        o.transform().SetPosition({-2 + 0.1f * i, 0, 0});
        rt().frame(0.02);
    }
    EXPECT_GT(trail.positionCount(), 5);
    // Behind the head, on the path: green, a little see-through as the ribbon fades to its tail.
    auto [x, y] = ReadBackPixel(camera.WorldToScreenPoint({-0.6f, 0, 0}));
    // One image serves both probes, on the path and beside it.
    PixelBuffer image = Screenshot();
    EXPECT_GT(image.Pixel(x, y)[1], 150);
    EXPECT_EQ(image.Pixel(x, y)[0], 0);
    auto [ax, ay] = ReadBackPixel(camera.WorldToScreenPoint({-0.6f, 1, 0}));
    EXPECT_TRUE(PixelNear(image, ax, ay, {0, 0, 0, 255}));

    // At rest for longer than its time, the trail is gone and stays gone.
    rt().advance(1.0, 0.02);
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_TRUE(PixelNear(Screenshot(), x, y, {0, 0, 0, 255}));
    // Cleared and moved far away, it starts again where the object is: no streak across.
    trail.Clear();
    o.transform().SetPosition({2, -2, 0});
    rt().frame(0.02);
    // An assertion that ends the test, because front() on an empty list would be undefined.
    ASSERT_EQ(trail.positionCount(), 1);
    EXPECT_EQ(trail.positions().front(), (Vector3{2, -2, 0}));
}

/// Inverts what its camera drew.
class InvertEffect : public CameraEffect {
public:
    // Works on the CPU: binds the source so that ReadPixels reads it, inverts the bytes, uploads
    // them as a new texture and blits that to the destination. The render target stays bound to
    // the source until the blit.
    void OnRenderImage(RenderSystem& renderer, const std::shared_ptr<RenderTarget>& source,
                       const std::shared_ptr<RenderTarget>& destination) override {
        ++calls;
        renderer.device().SetRenderTarget(source);
        PixelBuffer pixels = renderer.device().ReadPixels();
        // Four bytes per pixel, of which the first three are inverted and alpha is kept: {255, 0,
        // 0, 255} becomes {0, 255, 255, 255}.
        for (size_t i = 0; i < pixels.pixels.size(); i += 4) {
            for (size_t c = 0; c < 3; ++c) pixels.pixels[i + c] = 255 - pixels.pixels[i + c];
        }
        auto inverted = renderer.device().CreateTexture(pixels);
        // Read-back rows are from the top; the blit expects the GL convention.
        renderer.Blit(inverted, destination);
    }
    // Lets the test tell a skipped effect from one that ran.
    int calls = 0;
};

TEST_F(RenderMeshTest, CameraEffectSeesWhatTheCameraDrewAndWritesTheOutput) {
    // The scene has no other objects, so pixel (10, 10) shows the clear colour: red, or cyan once
    // inverted.
    Camera& camera = MakeCamera("cam", 3, {1, 0, 0, 1});
    auto& effect = *camera.gameObject().AddComponent<InvertEffect>();
    rt().frame();
    EXPECT_EQ(effect.calls, 1);
    EXPECT_TRUE(PixelNear(Screenshot(), 10, 10, {0, 255, 255, 255}));
    // A disabled effect is not called, so the count stays at 1 and the camera's own red reaches
    // the screen.
    effect.SetEnabled(false);
    rt().frame();
    EXPECT_EQ(effect.calls, 1);
    EXPECT_TRUE(PixelNear(Screenshot(), 10, 10, {255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::rendertest

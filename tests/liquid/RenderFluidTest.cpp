/*
 * Checks the liquid's drawing in two ways. The first fixture renders pools on a headless GLES
 * screen and compares pixels with expected colours; the second runs on a null device and checks
 * which textures the cameras and the material hold. Both build a `FluidRig`, change a pool or a
 * setting, advance the runtime so that the change takes effect, and then look at the result. Pixel
 * tests place their sample points by the particles' grid, so the points depend on the pool's
 * centre and on the 0.86 spacing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullDevice.h"
#include "liquid/SpawnersManager.h"
#include "tests/liquid/RenderFluidSupport.h"

namespace liquid_render_test {
namespace {

using engine::PixelBuffer;

using Rgb = std::array<int, 3>;

::testing::AssertionResult RgbNear(const PixelBuffer& image, int x, int y, Rgb expected,
                                   int tolerance) {
    // Compares red, green and blue one by one and leaves alpha out. A difference equal to the
    // tolerance still passes, and the first channel beyond it ends the check with a message.
    auto p = image.Pixel(x, y);
    for (int c = 0; c < 3; ++c) {
        if (std::abs(p[c] - expected[c]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is (" << int(p[0]) << ", " << int(p[1])
                   << ", " << int(p[2]) << "), expected (" << expected[0] << ", " << expected[1]
                   << ", " << expected[2] << ") within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

Rgb ToRgb(Color c) {
    // Clamps before scaling, so 0.4 becomes 102 and anything above 1 becomes 255.
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b)};
}

// One summed number, from 0 to 765, lets a test rank pixels by closeness to a colour, which the
// per-channel check above cannot do.
int Distance(const PixelBuffer& image, int x, int y, Rgb to) {
    auto p = image.Pixel(x, y);
    return std::abs(p[0] - to[0]) + std::abs(p[1] - to[1]) + std::abs(p[2] - to[2]);
}

// A box this wide holds 4 (3) columns of particles 0.86 apart, centred 0.05 left of its centre.
constexpr float kGrid4 = 4 * 0.86f + 0.1f;
// The four columns of the wider box lie at -1.34, -0.48, 0.38 and 1.24 from its centre, and the
// three of this one at -0.91, -0.05 and 0.81. Sample points such as x = -0.48 are taken from
// these.
constexpr float kGrid3 = 3 * 0.86f + 0.1f;

/// Headless screen 90 x 160 (a phone's shape) looking at 5.6 x 10 world units.
class RenderFluidTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;
    const Color kBackground{0.9f, 0.9f, 0.9f, 1};

    void SetUp() override {
        headless_ = std::make_unique<engine::EglHeadless>(kWidth, kHeight, true);
        // Skipping leaves `SetUp` here, so the device and the runtime stay null. `TearDown` still
        // runs and copes with that, since resetting an empty pointer does nothing.
        if (!headless_->IsAvailable()) GTEST_SKIP() << headless_->FailureReason();
        // The device asks for the screen through this callback, so `headless_` has to outlive it.
        device_ = std::make_unique<engine::GlesDevice>([this] { return headless_->Screen(); });
        runtime_ = std::make_unique<engine::testing::TestRuntime>();
        engine::RenderSystem::Install(*device_,
                                      std::string(MIXSIP_SOURCE_DIR) + "/content/shaders");
        // Without gravity the particles stay on the grid they were placed on, which keeps the
        // sample points valid.
        engine::PhysicsWorld::Get().SetGravity({0, 0});
        // Half the view's height is 5 units, so 160 rows cover 10 units: 16 pixels per unit.
        rig_ = FluidRig::Build(5, 128, kBackground);
    }
    void TearDown() override {
        // Takes things down in the reverse order of `SetUp`, so the GL device goes while the
        // headless context still exists.
        runtime_.reset();
        device_.reset();
        headless_.reset();
    }

    // Runs 0.6 seconds in steps of 1/60, about 36 frames, for a new pool or a changed look to
    // reach the screen.
    void Settle() { runtime_->advance(0.6, 1.0 / 60); }
    /// The camera a refracting liquid shows through, beside the effect camera, drawing yellow.
    engine::Camera& YellowBackground() {
        GameObject& bg = GameObject::Create(liquid::FluidRenderer::kBackgroundCameraName,
                                            rig_.main->gameObject());
        bg.transform().SetPosition({0, 0, -10});
        auto& camera = *bg.AddComponent<engine::Camera>();
        camera.orthographicSize = 5;
        camera.backgroundColor = {1, 1, 0, 1};
        // Draws no layer at all, so the camera's picture is its plain clear colour.
        camera.cullingMask = 0;
        // The rig was built without this camera, so the textures are rebuilt for the fluid
        // renderer to find it and give it a target.
        rig_.fluid->RebuildRenderTexturesAll();
        return camera;
    }

    PixelBuffer Screenshot() {
        // Selects the screen again, because the last pass may have left a texture bound and the
        // read would return that instead.
        device_->SetRenderTarget(nullptr);
        return device_->ReadPixels();
    }

    /// Read-back pixel of a world point.
    std::pair<int, int> Pixel(Vector3 world) const {
        Vector3 s = rig_.main->WorldToScreenPoint(world);
        // Screen y grows upwards while image rows grow downwards. World y = 2.5 is (2.5 + 5) * 16
        // = 120 pixels up, which is row 160 - 1 - 120 = 39.
        return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
    }

    std::unique_ptr<engine::EglHeadless> headless_;
    std::unique_ptr<engine::GlesDevice> device_;
    std::unique_ptr<engine::testing::TestRuntime> runtime_;
    FluidRig rig_;
};

TEST_F(RenderFluidTest, PoolShowsFillInsideEdgeColourAtItsBoundaryAndBackgroundOutside) {
    const Color fill{0.1f, 0.4f, 0.9f, 1};
    const Color stroke{1.0f, 0.3f, 0.6f, 1};
    // A strong edge, a few pixels wide at this small screen.
    rig_.Pool("pool", {0, -1}, {kGrid4, kGrid4}, fill, stroke).AlphaStroke = 0.5f;
    Settle();
    PixelBuffer image = Screenshot();

    // On a particle of the top row: the liquid's own colour.
    auto [cx, cy] = Pixel({-0.48f, 0.24f, 0});
    EXPECT_TRUE(RgbNear(image, cx, cy, ToRgb(fill), 12));
    auto [ox, oy] = Pixel({-0.48f, 2.5f, 0});
    EXPECT_TRUE(RgbNear(image, ox, oy, ToRgb(kBackground), 2));
    auto [lx, ly] = Pixel({-2.6f, -4.5f, 0});
    EXPECT_TRUE(RgbNear(image, lx, ly, ToRgb(kBackground), 2));

    // Walking up from there: fill, then the edge colour, then the background.
    int edgeRow = -1;
    // Larger than the greatest possible distance, 765, so the first row examined always replaces
    // it.
    int best = 1 << 30;
    // Rows shrink on the way up the screen. The strict comparison keeps the lowest of several
    // equally close rows.
    for (int y = cy; y >= oy; --y) {
        int d = Distance(image, cx, y, ToRgb(stroke));
        if (d < best) {
            best = d;
            edgeRow = y;
        }
    }
    EXPECT_LE(best, 40) << "no pixel near the edge colour above the pool";
    // Four rows are a quarter of a unit. The wider tolerance inside allows for the edge colour
    // fading into the fill, while the background side must already be plain.
    EXPECT_TRUE(RgbNear(image, cx, edgeRow + 4, ToRgb(fill), 40));
    EXPECT_TRUE(RgbNear(image, cx, edgeRow - 4, ToRgb(kBackground), 2));
}

TEST_F(RenderFluidTest, TwoLiquidsKeepTheirOwnColoursAwayFromTheirBoundary) {
    const Color red{0.9f, 0.15f, 0.1f, 1};
    const Color green{0.2f, 0.8f, 0.25f, 1};
    rig_.Pool("red", {-1.5f, -2}, {kGrid3, kGrid4}, red, {1, 0.8f, 0.8f, 1});
    rig_.Pool("green", {1.5f, -2}, {kGrid3, kGrid4}, green, {0.8f, 1, 0.8f, 1},
              liquid::EnumTypes::Toon);
    Settle();
    PixelBuffer image = Screenshot();
    // The nearest red pictures reach x = 0.12 and the nearest green ones x = -0.22, so the liquids
    // overlap around 0. Both samples are taken on each pool's middle column, well away from that
    // strip.
    auto [rx, ry] = Pixel({-1.55f, -2.05f, 0});
    auto [gx, gy] = Pixel({1.45f, -2.05f, 0});
    EXPECT_TRUE(RgbNear(image, rx, ry, ToRgb(red), 12));
    EXPECT_TRUE(RgbNear(image, gx, gy, ToRgb(green), 12));
}

TEST_F(RenderFluidTest, EveryLookDrawsTheLiquidAndNothingAroundIt) {
    // Refracting looks need the background: a camera beside the effect camera draws it.
    YellowBackground();
    const Color fill{0.1f, 0.4f, 0.9f, 1};
    for (int look = 0; look < 5; ++look) {
        auto& pool = rig_.Pool("pool", {0, -1}, {kGrid4, kGrid4}, fill, {1, 1, 1, 1},
                               static_cast<liquid::EnumTypes>(look));
        Settle();
        PixelBuffer image = Screenshot();
        auto [cx, cy] = Pixel({-0.48f, -0.62f, 0});
        // The background is about 332 from the fill and about 280 from pure yellow, so a look
        // passes whether it shows its own colour or the camera behind it.
        EXPECT_GT(Distance(image, cx, cy, ToRgb(kBackground)), 150) << "look " << look;
        auto [ox, oy] = Pixel({0, 3.5f, 0});
        EXPECT_TRUE(RgbNear(image, ox, oy, ToRgb(kBackground), 2)) << "look " << look;
        // Removes the pool at once, so the next look is not drawn together with this one.
        engine::DestroyImmediate(pool.gameObject());
    }
}

TEST_F(RenderFluidTest, TheBackgroundIsDrawnOnlyWhileSomeLiquidRefractsIt) {
    // A yellow background, so what a refracting liquid shows through it is plain to see.
    engine::Camera& bgCamera = YellowBackground();
    const Color fill{0.1f, 0.4f, 0.9f, 1};
    auto& pool = rig_.Pool("pool", {0, -1}, {kGrid4, kGrid4}, fill, fill);
    Settle();
    EXPECT_FALSE(bgCamera.enabled()) << "no liquid refracts: the scene is not drawn twice";
    auto [cx, cy] = Pixel({-0.48f, -0.62f, 0});
    const auto regular = Screenshot().Pixel(cx, cy);

    pool.HydrellType = liquid::EnumTypes::Refracting;
    Settle();
    EXPECT_TRUE(bgCamera.enabled());
    const auto refracting = Screenshot().Pixel(cx, cy);
    // Red tells the two apart: the fill has about 26 of 255 and yellow has 255, so yellow showing
    // through must raise it.
    EXPECT_GT(refracting[0], regular[0] + 40) << "the yellow background shows through";

    // A camera the game switched off itself is left off.
    bgCamera.SetEnabled(false);
    // Going through a look that does not refract gives the renderer the chance to treat this
    // camera as one it switched off itself. The refracting look that follows would then turn it on
    // again.
    pool.HydrellType = liquid::EnumTypes::Regular;
    Settle();
    pool.HydrellType = liquid::EnumTypes::Refract_Glossy;
    Settle();
    EXPECT_FALSE(bgCamera.enabled());
}

TEST_F(RenderFluidTest, QuadCoversTheLiquidButNeverMoreThanTheEffectCamerasView) {
    struct Case {
        Vector2 centre;
        Vector2 size;
    };
    // Inside, across the right edge, and wholly outside below-left of the view.
    const Case cases[] = {{{0, 0}, {2, 2}}, {{2.5f, 1}, {3, 2}}, {{-6, -8}, {2, 2}}};
    for (const Case& c : cases) {
        auto& spawner = rig_.Pool("pool", c.centre, c.size, {0, 0.5f, 1, 1}, {1, 1, 1, 1});
        Settle();
        const engine::Mesh& mesh = *rig_.fluid->mesh;
        // Holds for the pool wholly outside the view too: the quad keeps its four corners there.
        ASSERT_EQ(mesh.vertices.size(), 4u);
        for (const Vector3& local : mesh.vertices) {
            Vector3 v = rig_.quad->transform().TransformPoint(local);
            EXPECT_GE(v.x, rig_.fluid->pos.x - 1e-3f);
            // `size` holds the upper right corner of the view in world units, not its extent, so
            // it is compared directly with a position, just as `pos` is for the lower left.
            EXPECT_LE(v.x, rig_.fluid->size.x + 1e-3f);
            EXPECT_GE(v.y, rig_.fluid->pos.y - 1e-3f);
            EXPECT_LE(v.y, rig_.fluid->size.y + 1e-3f);
        }
        engine::DestroyImmediate(spawner.gameObject());
    }
    // The view the quad was clamped to is the effect camera's: 5.6 x 10 units around the origin.
    EXPECT_NEAR(rig_.fluid->pos.x, -2.82f, 0.05f);
    EXPECT_NEAR(rig_.fluid->size.y, 5, 1e-3f);
}

TEST_F(RenderFluidTest, ShaderThatFailsToBuildIsReportedAndTheQuadSkipped) {
    rig_.material->Shader = "fluid_missing";
    rig_.Pool("pool", {0, 0}, {3, 3}, {0, 0.5f, 1, 1}, {1, 1, 1, 1});
    // Starts capturing before the first frames run, since the shader is reported while they are
    // drawn. The pool lies over the sampled origin, so background there means that the quad was
    // not drawn.
    engine::LogCapture log;
    Settle();
    EXPECT_TRUE(log.Contains("fluid_missing"));
    auto [x, y] = Pixel({0, 0, 0});
    EXPECT_TRUE(RgbNear(Screenshot(), x, y, ToRgb(kBackground), 2));
}

// Texture bookkeeping needs no GPU.
class RenderFluidTexturesTest : public ::testing::Test {
protected:
    RenderFluidTexturesTest() : device_({300, 600}) {
        engine::RenderSystem::Install(device_, std::string(MIXSIP_SOURCE_DIR) + "/content/shaders");
        rig_ = FluidRig::Build(5, 128, Color::white());
    }
    // Declared first, so the runtime exists before the constructor's body creates the rig's
    // objects, and it is destroyed last.
    engine::testing::TestRuntime rt_;
    engine::NullDevice device_;
    FluidRig rig_;
};

TEST_F(RenderFluidTexturesTest, TextureHeightFollowsTheScreensAspect) {
    struct Case {
        engine::PixelSize screen;
        int sample;
        int height;
    };
    // Height is the sample size times the screen's height over its width: 128 * 600 / 300 = 256,
    // 256 * 720 / 1280 = 144, and 256 * 960 / 540 = 455.1, which becomes 455.
    const Case cases[] = {{{300, 600}, 128, 256}, {{1280, 720}, 256, 144}, {{540, 960}, 256, 455}};
    for (const Case& c : cases) {
        device_.SetDrawableSize(c.screen);
        rig_.controller->sampleSize = c.sample;
        rt_.frame();  // the screen size is taken when the frame renders
        rt_.frame();  // and the textures follow it at the next frame's end
        const auto& texture = rig_.effect->targetTexture;
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), c.sample);
        EXPECT_EQ(texture->Height(), c.height) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(rig_.material->GetTexture("_MainTex"), texture);
        EXPECT_EQ(rig_.material->GetTexture("_EffectTex"), texture);
    }
}

TEST_F(RenderFluidTexturesTest, SampleSizeZeroIsReportedAndChangesNothing) {
    // One frame creates the first texture, so there is something that the refused rebuild could
    // wrongly replace.
    rt_.frame();
    auto before = rig_.effect->targetTexture;
    ASSERT_NE(before, nullptr);
    rig_.controller->sampleSize = 0;
    engine::LogCapture log;
    rig_.fluid->RebuildRenderTexturesAll();
    rt_.frame();
    // Counts over both the explicit rebuild and the frame after it, so the message must not be
    // repeated by that frame.
    EXPECT_EQ(log.Count("Sample tex is size 0"), 1u);
    EXPECT_EQ(rig_.effect->targetTexture, before);
    EXPECT_EQ(rig_.material->GetTexture("_MainTex"), before);
}

TEST_F(RenderFluidTexturesTest, LostTargetIsRebuiltAndTheBackgroundCameraGetsItsOwn) {
    // Beside the effect camera, under the quad's grandparent.
    GameObject& bg =
        GameObject::Create(liquid::FluidRenderer::kBackgroundCameraName, rig_.main->gameObject());
    auto& bgCamera = *bg.AddComponent<engine::Camera>();
    // Takes effect during the call: the checks below run before any frame does.
    rig_.fluid->RebuildRenderTexturesAll();
    ASSERT_NE(bgCamera.targetTexture, nullptr);
    EXPECT_EQ(rig_.material->GetTexture("_BackgroundTex"), bgCamera.targetTexture);
    EXPECT_NE(bgCamera.targetTexture, rig_.effect->targetTexture);

    // Drops the effect camera's target straight away, and the next frame notices the loss and
    // makes a new one.
    rig_.fluid->AboutToRebuildAll();
    EXPECT_EQ(rig_.effect->targetTexture, nullptr);
    rt_.frame();
    EXPECT_NE(rig_.effect->targetTexture, nullptr);
}

TEST_F(RenderFluidTexturesTest, AskingTheControllerToRebuildMakesNewTexturesAndSetsTheFlip) {
    rt_.frame();
    auto before = rig_.effect->targetTexture;
    ASSERT_NE(before, nullptr);
    // The call is static and still reaches the rig's controller. An argument of 1 turns the flip
    // on, and the new texture is there on return.
    liquid::ResizeQuadEffectController::RebuildTextures(1);
    EXPECT_TRUE(rig_.controller->FlipTexture);
    ASSERT_NE(rig_.effect->targetTexture, nullptr);
    EXPECT_NE(rig_.effect->targetTexture, before) << "the controller was asked for new textures";
    EXPECT_EQ(rig_.material->GetTexture("_MainTex"), rig_.effect->targetTexture);

    rig_.controller->sampleSize = 0;
    engine::LogCapture log;
    // The size of 0 is reported through this path as well.
    liquid::ResizeQuadEffectController::RebuildTextures(-1);
    EXPECT_EQ(log.Count("Sample tex is size 0"), 1u);
    EXPECT_TRUE(rig_.controller->FlipTexture) << "-1 keeps the flag";
}

TEST_F(RenderFluidTexturesTest, FresnelColourReachesTheEffectCameraWithoutAnyRendererFrame) {
    // No frame runs between this call and the checks, so the colour has to be written to the
    // camera directly.
    liquid::SpawnersManager::SetFresnelColor({0.2f, 0.7f, 0.4f, 1});
    const Color bg = rig_.effect->backgroundColor;
    EXPECT_FLOAT_EQ(bg.r, 0.2f);
    EXPECT_FLOAT_EQ(bg.g, 0.7f);
    EXPECT_FLOAT_EQ(bg.b, 0.4f);
    // The particle layer's alpha is the liquid's density: its background stays clear.
    EXPECT_FLOAT_EQ(bg.a, 0);
}

}  // namespace
}  // namespace liquid_render_test

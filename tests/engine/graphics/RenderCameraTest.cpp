/*
 * Checks cameras in two ways. The first group renders small scenes, reads the pixels back and
 * compares them with where the camera's own conversions say things should be, covering culling,
 * layers, render textures and sorting. The second group needs no graphics device: it sets the
 * screen size by hand and checks the conversions between screen, viewport and world, and the
 * choice of main camera. In the rendering tests a frame must run before any pixel or visibility
 * flag is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Screen.h"
#include "engine/testing/TestRuntime.h"
#include "tests/engine/graphics/RenderSceneSupport.h"

namespace engine::rendertest {
namespace {

const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

class RenderCameraTest : public SceneGpuTest {};

TEST_F(RenderCameraTest, CameraClearsTheScreenToItsBackgroundColour) {
    MakeCamera("cam", 5, {0.2f, 0.4f, 0.6f, 1});
    rt().frame();
    PixelBuffer image = Screenshot();
    // Two opposite corners and the middle, so a clear that covers only part of the screen is
    // noticed.
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {40, 30}}) {
        // The background times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153.
        EXPECT_TRUE(PixelNear(image, x, y, {51, 102, 153, 255}, 2));
    }
}

TEST_F(RenderCameraTest, SpriteAppearsWhereWorldToScreenSaysAndNowhereElse) {
    Camera& camera = MakeCamera("cam", 3, Color::black());
    // Off the origin, so that a conversion which ignores the camera's position fails. The square
    // is then 1 unit right of and 1.5 units above the view's centre.
    camera.transform().SetPosition({1, -0.5f, -10});
    const Vector3 at{2, 1, 0};
    SpriteRenderer& square = MakeSquare("square", at, 1, Color::red());
    rt().frame();
    PixelBuffer image = Screenshot();

    // 60 pixels for 6 units: 10 pixels per unit.
    Vector3 centre = camera.WorldToScreenPoint(at);
    EXPECT_NEAR(centre.x, 40 + 10, 1e-3);
    EXPECT_NEAR(centre.y, 30 + 15, 1e-3);
    auto [cx, cy] = ReadBackPixel(centre);
    EXPECT_TRUE(PixelNear(image, cx, cy, kRed));
    // The square reaches 0.5 units from its centre, so these points lie one pixel inside its edge.
    for (Vector3 corner : {at + Vector3{0.4f, 0.4f}, at + Vector3{-0.4f, -0.4f}}) {
        auto [x, y] = ReadBackPixel(camera.WorldToScreenPoint(corner));
        EXPECT_TRUE(PixelNear(image, x, y, kRed)) << corner.x << "," << corner.y;
    }
    // These lie 0.2 units, or two pixels, beyond the edge on each of the four sides.
    for (Vector3 outside : {at + Vector3{0.7f, 0}, at + Vector3{-0.7f, 0}, at + Vector3{0, 0.7f},
                            at + Vector3{0, -0.7f}}) {
        auto [x, y] = ReadBackPixel(camera.WorldToScreenPoint(outside));
        EXPECT_TRUE(PixelNear(image, x, y, kBlack)) << outside.x << "," << outside.y;
    }
    EXPECT_TRUE(square.isVisible());
}

TEST_F(RenderCameraTest, SpriteOutsideTheViewIsCulledAndReportsInvisible) {
    MakeCamera("cam", 3, Color::black());
    // The view reaches 4 units to each side, while this square covers x from 19.5 to 20.5.
    SpriteRenderer& far = MakeSquare("far", {20, 0, 0}, 1, Color::red());
    SpriteRenderer& near = MakeSquare("near", {0, 0, 0}, 1, Color::red());
    rt().frame();
    EXPECT_FALSE(far.isVisible());
    EXPECT_TRUE(near.isVisible());
}

TEST_F(RenderCameraTest, CullingMaskLeavesOutOtherLayers) {
    Camera& camera = MakeCamera("cam", 3, Color::black());
    camera.cullingMask = LayerMask::GetMask({"Default"});
    SpriteRenderer& shown = MakeSquare("shown", {-1.5f, 0, 0}, 1, Color::green());
    SpriteRenderer& hidden = MakeSquare("hidden", {1.5f, 0, 0}, 1, Color::red());
    // This square is within the view, so its layer is the only thing that keeps it from being
    // drawn.
    hidden.gameObject().layer = LayerMask::NameToLayer("Water");
    rt().frame();
    PixelBuffer image = Screenshot();
    auto [sx, sy] = ReadBackPixel(camera.WorldToScreenPoint({-1.5f, 0, 0}));
    auto [hx, hy] = ReadBackPixel(camera.WorldToScreenPoint({1.5f, 0, 0}));
    EXPECT_TRUE(PixelNear(image, sx, sy, kGreen));
    EXPECT_TRUE(PixelNear(image, hx, hy, kBlack));
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(hidden.isVisible());
}

TEST_F(RenderCameraTest, CameraWithTargetTextureDrawsThereAndIsReadyForCamerasShowingIt) {
    // The screen camera has the lower depth, yet the off-screen one must draw first.
    Camera& screen = MakeCamera("screen", 3, Color::black());
    screen.depth = -5;
    screen.cullingMask = LayerMask::GetMask({"Default"});
    // Same position and size of view as the screen camera; the masks alone decide which camera
    // draws which object.
    Camera& offscreen = MakeCamera("offscreen", 3, Color::blue());
    offscreen.depth = 5;
    offscreen.cullingMask = LayerMask::GetMask({"Water"});
    auto texture = std::make_shared<RenderTexture>(16, 12, 0);
    offscreen.targetTexture = texture;
    // At 12 pixels for 6 units this square is 4 pixels wide in the 16 x 12 texture. It covers the
    // middle, including pixel (8, 6), and leaves the corners to the background.
    SpriteRenderer& water = MakeSquare("water", {0, 0, 0}, 2, Color::red());
    water.gameObject().layer = LayerMask::NameToLayer("Water");

    // The screen shows the render texture on a sprite in the Default layer, left half.
    GameObject& board = rt().Create("board");
    // Being 4 units wide, the board covers x from -4 to 0, exactly the left half of the view.
    board.transform().SetPosition({-2, 0, 0});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->width = 16;
    sprite->height = 12;
    sprite->pixelsPerUnit = 4;  // 4 x 3 units
    board.AddComponent<SpriteRenderer>()->sprite = sprite;

    rt().frame();
    // The test never creates the target itself; drawing the camera does.
    ASSERT_TRUE(texture->IsCreated());
    // ReadPixels reads the target that is currently set, so the texture's target has to be
    // selected first.
    device().SetRenderTarget(texture->target());
    PixelBuffer off = device().ReadPixels();
    EXPECT_TRUE(PixelNear(off, 8, 6, kRed));
    EXPECT_TRUE(PixelNear(off, 0, 0, kBlue));

    PixelBuffer image = Screenshot();
    auto [cx, cy] = ReadBackPixel(screen.WorldToScreenPoint({-2, 0, 0}));
    // The middle of the board shows the middle of the texture, where the red square is. Had the
    // screen camera drawn first, the texture would not have held it yet.
    EXPECT_TRUE(PixelNear(image, cx, cy, kRed, 6));
    // The board's top-left corner shows the texture's top-left: blue background.
    auto [tx, ty] = ReadBackPixel(screen.WorldToScreenPoint({-3.8f, 1.3f, 0}));
    // This point is 0.2 units inside the board's corner. Blue here and red in the middle show that
    // the whole texture is mapped onto the board.
    EXPECT_TRUE(PixelNear(image, tx, ty, kBlue, 6));
    // Right of the board: the screen camera's own background.
    auto [rx, ry] = ReadBackPixel(screen.WorldToScreenPoint({2, 0, 0}));
    EXPECT_TRUE(PixelNear(image, rx, ry, kBlack));
}

TEST_F(RenderCameraTest, ReleasedRenderTextureIsRecreatedOnNextUse) {
    Camera& camera = MakeCamera("cam", 3, Color::green());
    auto texture = std::make_shared<RenderTexture>(8, 8, 24);
    camera.targetTexture = texture;
    // Released before it was ever drawn to, so the frame below has to create the target itself.
    texture->Release();
    EXPECT_FALSE(texture->IsCreated());
    rt().frame();
    ASSERT_TRUE(texture->IsCreated());
    // The depth buffer asked for in the constructor must come back with the new target.
    EXPECT_TRUE(texture->target()->HasDepth());
    device().SetRenderTarget(texture->target());
    EXPECT_TRUE(PixelNear(device().ReadPixels(), 4, 4, kGreen));
}

TEST_F(RenderCameraTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    Camera& camera = MakeCamera("cam", 3, Color::black());
    // Created first and at the same place as the other square, so only the sorting order can put
    // it on top.
    SpriteRenderer& top = MakeSquare("top", {0, 0, 0}, 2, Color::green());
    top.sortingOrder = 2;
    SpriteRenderer& bottom = MakeSquare("bottom", {0, 0, 0}, 2, Color::red());
    bottom.sortingOrder = 1;
    rt().frame();
    auto [x, y] = ReadBackPixel(camera.WorldToScreenPoint({0, 0, 0}));
    EXPECT_TRUE(PixelNear(Screenshot(), x, y, kGreen));
}

// Camera maths without a device: the screen size is what the render system last set.
class RenderCameraMathsTest : public ::testing::Test {
protected:
    // The size is process-wide, so it is set before each test. It gives an aspect of 4:3, on which
    // the expected numbers below rely.
    void SetUp() override { Screen::SetSize(800, 600); }
    engine::testing::TestRuntime rt;
};

struct CameraPose {
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

// Converts screen points to the world and back, for straight and turned cameras of both kinds. The
// z of a screen point is its distance in front of the camera and must survive the trip too.
TEST_F(RenderCameraMathsTest, ScreenWorldRoundTripHoldsForOrthographicAndPerspective) {
    const CameraPose poses[] = {
        {true, {0, 0, -10}, {0, 0, 0}},
        {true, {3, -2, -10}, {0, 0, 30}},
        {false, {0, 0, -10}, {0, 0, 0}},
        {false, {1, 2, -8}, {10, -20, 5}},
    };
    for (const auto& pose : poses) {
        GameObject& o = rt.Create("cam");
        o.transform().SetPosition(pose.position);
        o.transform().SetEulerAngles(pose.euler);
        auto& camera = *o.AddComponent<Camera>();
        camera.orthographic = pose.orthographic;
        // Two opposite corners of the screen and a point inside it, each at a different distance.
        for (Vector3 screen : {Vector3{0, 0, 5}, Vector3{800, 600, 12}, Vector3{123, 456, 10}}) {
            Vector3 world = camera.ScreenToWorldPoint(screen);
            Vector3 back = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 1e-2) << pose.orthographic;
            EXPECT_NEAR(back.y, screen.y, 1e-2) << pose.orthographic;
            EXPECT_NEAR(back.z, screen.z, 1e-3) << pose.orthographic;
        }
    }
}

TEST_F(RenderCameraMathsTest, OrthographicViewSpansTwiceTheSizeTimesTheAspect) {
    GameObject& o = rt.Create("cam");
    o.transform().SetPosition({1, 1, -10});
    auto& camera = *o.AddComponent<Camera>();
    camera.orthographicSize = 3;
    // The half height is 3 and the half width 3 * 4 / 3 = 4, both measured from the camera at (1,
    // 1). A distance of 10 from z = -10 ends at z = 0.
    Vector3 bottomLeft = camera.ViewportToWorldPoint({0, 0, 10});
    Vector3 topRight = camera.ViewportToWorldPoint({1, 1, 10});
    EXPECT_NEAR(bottomLeft.x, 1 - 4, 1e-4);
    EXPECT_NEAR(bottomLeft.y, 1 - 3, 1e-4);
    EXPECT_NEAR(topRight.x, 1 + 4, 1e-4);
    EXPECT_NEAR(topRight.y, 1 + 3, 1e-4);
    EXPECT_NEAR(topRight.z, 0, 1e-4);
    // The GL matrices agree with the viewport maths.
    Matrix4x4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // The view's top right corner has to land on (1, 1) in normalised device coordinates.
    Vector3 ndc = clip.MultiplyPoint(topRight);
    EXPECT_NEAR(ndc.x, 1, 1e-4);
    EXPECT_NEAR(ndc.y, 1, 1e-4);
}

TEST_F(RenderCameraMathsTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto& other = *rt.Create("other").AddComponent<Camera>();
    auto& first = *rt.Create("first").AddComponent<Camera>();
    first.gameObject().tag = "MainCamera";
    auto& second = *rt.Create("second").AddComponent<Camera>();
    second.gameObject().tag = "MainCamera";
    // With two tagged cameras, the one created first is chosen.
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // An inactive object takes its camera out just as disabling the component does.
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The untagged camera is still listed, though it never counts as the main one.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&other});
}

TEST_F(RenderCameraMathsTest, CameraSizeFollowsItsTargetTexture) {
    auto& camera = *rt.Create("cam").AddComponent<Camera>();
    EXPECT_EQ(camera.pixelWidth(), 800);
    // From here on the texture's size counts instead of the 800 x 600 screen, for the aspect as
    // well.
    camera.targetTexture = std::make_shared<RenderTexture>(256, 144, 24);
    EXPECT_EQ(camera.pixelWidth(), 256);
    EXPECT_EQ(camera.pixelHeight(), 144);
    EXPECT_FLOAT_EQ(camera.aspect(), 256.0f / 144.0f);
}

}  // namespace
}  // namespace engine::rendertest

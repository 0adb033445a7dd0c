/*
 * Checks the geometry of interface rectangles against positions worked out by hand. The fixture's
 * parent rectangle is the reference for placement, offsets and conversions between screen, local
 * and scene coordinates. Two tables drive the placement and canvas scale cases, and the scaler is
 * tried both alone, with the screen passed in, and on a live canvas. The numbers assume a screen
 * of 400 x 300 pixels unless a test sets or passes another size.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

// On this canvas world corners equal screen pixels, which lets the tests compare GetWorldCorners
// directly with screen positions.
class RectTransformTest : public UiTest {
protected:
    RectTransformTest() : canvas_(MakeCanvas()) {
        // A 200 x 100 parent with its lower-left corner at screen (100, 100).
        parent_ = &MakeRect("parent", canvas_.gameObject(), {100, 100, 200, 100});
    }
    Canvas& canvas_;
    // Filled in the constructor's body because the parent needs canvas_ to exist first. The
    // fixture does not delete it.
    RectTransform* parent_ = nullptr;
};

// Anchors and pivot are fractions, of the parent and of the child itself, with (0, 0) at the lower
// left and (1, 1) at the upper right.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    /// Expected screen corners of the child.
    Rect screen;
};

// For the top-right case the anchor is at (300, 200), the position moves the pivot to (295, 195),
// and a 20 x 10 child hanging from its own top-right corner starts at (275, 185). With anchors
// apart, sizeDelta is added to the anchored span: the margins case is 200 - 20 = 180 wide and 100
// - 10 = 90 high.
const PlacementCase kPlacements[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10}, {190, 145, 20, 10}},
    {"top-right corner, pivot top-right",
     {1, 1},
     {1, 1},
     {1, 1},
     {-5, -5},
     {20, 10},
     {275, 185, 20, 10}},
    {"bottom-left, pivot at centre",
     {0, 0},
     {0, 0},
     {0.5f, 0.5f},
     {0, 0},
     {20, 10},
     {90, 95, 20, 10}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -10},
     {110, 105, 180, 90}},
    {"stretched across, fixed height at the top",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, -10},
     {0, 30},
     {100, 160, 200, 30}},
    {"offset pivot moves the position",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {10, 0},
     {20, 10},
     {210, 150, 20, 10}},
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        RectTransform& child = RectTransform::Create(c.name, *parent_);
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetAnchoredPosition(c.position);
        child.SetSizeDelta(c.sizeDelta);
        auto corners = child.GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right, so these two fix the whole
        // unrotated rectangle.
        EXPECT_NEAR(corners[0].x, c.screen.xMin(), 1e-3f);
        EXPECT_NEAR(corners[0].y, c.screen.yMin(), 1e-3f);
        EXPECT_NEAR(corners[2].x, c.screen.xMax(), 1e-3f);
        EXPECT_NEAR(corners[2].y, c.screen.yMax(), 1e-3f);
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheirAnchors) {
    RectTransform& child = RectTransform::Create("c", *parent_);
    child.SetAnchors({0, 0}, {1, 1});
    // The minimum offset moves the lower-left corner from anchorMin and the maximum offset the
    // upper-right one from anchorMax, so negative maximum values pull inwards. The width is 200 -
    // 10 - 30 = 160 and the height 100 - 5 - 15 = 80.
    child.SetOffsetMin({10, 5});
    child.SetOffsetMax({-30, -15});
    Rect r = child.rect();
    EXPECT_FLOAT_EQ(r.width, 160);
    EXPECT_FLOAT_EQ(r.height, 80);
    EXPECT_NEAR(child.GetWorldCorners()[0].x, 110, 1e-3f);
    EXPECT_NEAR(child.GetWorldCorners()[2].y, 185, 1e-3f);
    // Resizing the parent carries a stretched child along at once.
    parent_->SetSizeDelta({300, 100});
    // No frame runs after the resize, so the new width of 300 - 40 has to be there as soon as it
    // is asked for.
    EXPECT_FLOAT_EQ(child.rect().width, 260);
}

TEST_F(RectTransformTest, ScreenPointsConvertToAndFromRectangles) {
    Vector2 local;
    // Stops the test on failure, since the checks on the local point mean nothing without a
    // conversion.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocal(*parent_, {150, 125}, local));
    EXPECT_NEAR(local.x, 150 - 100, 1e-3f);  // the pivot is the lower-left corner
    EXPECT_NEAR(local.y, 25, 1e-3f);
    Vector2 centre = RectTransformUtility::ElementToScreenPoint(*parent_);
    EXPECT_NEAR(centre.x, 200, 1e-3f);
    EXPECT_NEAR(centre.y, 150, 1e-3f);
    // The parent ends at x 300 and y 200, so these points lie one pixel inside and one outside.
    // The null camera goes with an overlay canvas, which is not seen through one.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*parent_, {299, 199}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*parent_, {301, 150}, nullptr));
}

TEST_F(RectTransformTest, AnElementMapsOntoTheSceneThroughTheSceneCamera) {
    GameObject& cam = rt().Create("cam");
    cam.transform().SetPosition({0, 0, -10});
    Camera& camera = *cam.AddComponent<Camera>();
    camera.orthographicSize = 3;  // 6 units over 300 pixels: 50 pixels a unit
    Vector3 world = RectTransformUtility::ElementToSceneWorldPoint(*parent_, camera);
    EXPECT_NEAR(world.x, 0, 1e-3f);  // the parent's centre is the screen's
    EXPECT_NEAR(world.y, 0, 1e-3f);
    // The last argument picks a point of the rectangle as a fraction, here the upper-right corner
    // at screen (300, 200). That is 100 and 50 pixels from the centre, or 2 and 1 units at 50
    // pixels a unit.
    Vector3 corner = RectTransformUtility::ElementToSceneWorldPoint(*parent_, camera, {1, 1});
    EXPECT_NEAR(corner.x, 2, 1e-3f);
    EXPECT_NEAR(corner.y, 1, 1e-3f);
}

TEST_F(RectTransformTest, AWorldSpaceCanvasTakesThePointerThroughItsCamera) {
    GameObject& cam = rt().Create("cam");
    cam.transform().SetPosition({0, 0, -10});
    Camera& camera = *cam.AddComponent<Camera>();
    camera.orthographicSize = 3;
    Canvas& label = MakeCanvas("label");
    label.renderMode = RenderMode::WorldSpace;
    // Pointer positions are in pixels and this canvas lives in the scene, so the hit test needs a
    // camera to relate the two.
    label.worldCamera = &camera;
    label.rectTransform().SetSizeDelta({200, 100});
    label.transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 1 units at the origin
    // The canvas covers pixels (150, 125) to (250, 175) at 50 pixels a unit, and the button (150,
    // 125) to (200, 150).
    MakeButton("tag", label.gameObject(), {0, 0, 100, 50});  // lower-left quarter
    // Screen (200, 150) is the world origin, the canvas's centre.
    EXPECT_EQ(ui().Raycast({190, 140}).gameObject->name, "tag");
    // This point is still within the canvas but in its empty upper-right quarter, which shows that
    // a canvas alone is no hit.
    EXPECT_FALSE(ui().Raycast({210, 160}).isValid());
}

struct ScaleCase {
    const char* name;
    ScreenMatchMode mode;
    // Weight between the two ratios: 0 follows the width, 1 the height.
    float match;
    Vector2 screen;
    float scale;
};

// The expected scales rest on a default reference of 1080 x 1920. A 2160 x 960 screen has ratios 2
// and 0.5; their logarithms cancel out halfway, giving 1, where a plain average would give 1.25.
// Expand takes the smaller ratio so that the reference fits, and Shrink the larger.
const ScaleCase kScales[] = {
    {"reference screen", ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1080, 1920}, 1},
    {"half size", ScreenMatchMode::MatchWidthOrHeight, 0.5f, {540, 960}, 0.5f},
    {"match width", ScreenMatchMode::MatchWidthOrHeight, 0, {1280, 720}, 1280.0f / 1080},
    {"match height", ScreenMatchMode::MatchWidthOrHeight, 1, {1280, 720}, 720.0f / 1920},
    {"halfway in log space", ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2160, 960}, 1},
    {"expand keeps the reference on a landscape window",
     ScreenMatchMode::Expand,
     0,
     {1280, 720},
     720.0f / 1920},
    {"shrink", ScreenMatchMode::Shrink, 0, {1280, 720}, 1280.0f / 1080},
};

TEST(CanvasScalerTest, TheScaleFollowsTheMatchModeOnAnyWindowShape) {
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(c.name);
        CanvasScaler scaler;
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f);
    }
}

TEST(CanvasScalerTest, AMalformedReferenceScalesByOneAndSaysSoOnce) {
    CanvasScaler scaler;
    scaler.referenceResolution = {0, 1920};
    LogCapture log;
    // Three calls on the same scaler stand for three frames: each falls back to 1 instead of
    // dividing by the zero width, but only one message may be logged.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FLOAT_EQ(scaler.ScaleFor({1080, 1920}), 1);
    EXPECT_EQ(log.Count("reference resolution and screen must be positive"), 1u);
}

TEST_F(RectTransformTest, AScaledOverlayCanvasCoversTheScreenInReferenceUnits) {
    Screen::SetSize(540, 1200);  // taller than the reference shape
    Canvas& scaled = MakeCanvas("scaled");
    auto& scaler = *scaled.gameObject().AddComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 0;
    // Applies the scaler to the canvas now, without running a frame, so the sizes can be read
    // below.
    Canvas::ForceUpdateCanvases();
    // Matching the width gives 540 / 1080 = 0.5, and dividing the screen by that gives 1080 x 2400
    // units.
    EXPECT_FLOAT_EQ(scaled.scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(scaled.rectTransform().rect().width, 1080);
    EXPECT_FLOAT_EQ(scaled.rectTransform().rect().height, 2400);
    // A bar anchored to the top keeps to the top edge of the taller screen.
    RectTransform& bar = RectTransform::Create("bar", scaled.gameObject());
    bar.Place({0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 200});
    // Corner 1 is the upper left. The bar's 200 units become 100 pixels, hence 1200 down to 1100.
    EXPECT_NEAR(bar.GetWorldCorners()[1].y, 1200, 1e-3f);
    EXPECT_NEAR(bar.GetWorldCorners()[0].y, 1100, 1e-3f);
    EXPECT_NEAR(bar.GetWorldCorners()[2].x, 540, 1e-3f);
}

}  // namespace
}  // namespace engine::uitest

/*
 * Draws small interface scenes on a 200 x 120 screen and checks the colour of chosen pixels. A
 * test places images, text or masks on a canvas, calls Draw for a snapshot and compares points,
 * counted from the bottom-left, with plain colours. Sample points mostly sit a few pixels from an
 * edge, one on each side, so an edge that is out of place shows up. Some tests change a component
 * and draw again to see that the picture follows.
 */
#include <gtest/gtest.h>

#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiGpuSupport.h"

namespace engine::uitest {
namespace {

using rendertest::Rgba;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};

class UiPixelTest : public UiGpuTest {
protected:
    void SetUp() override { Start(200, 120, Color::black()); }
    // Puts an image at a rectangle in screen pixels from the canvas's lower-left corner. Later
    // images are drawn over earlier ones, which the bar and text tests use for their backgrounds.
    Image& Place(Canvas& canvas, Rect at) {
        RectTransform& r = RectTransform::Create("image", canvas.gameObject());
        r.Place({0, 0}, {0, 0}, {at.x, at.y}, {at.width, at.height});
        return *r.gameObject().AddComponent<Image>();
    }
};

// A 12 x 12 picture: a 4-pixel blue frame round a white centre.
std::shared_ptr<UiSprite> FramedPicture() {
    PixelBuffer p(12, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Columns and rows 0 to 3 and 8 to 11 are frame, leaving a 4 x 4 centre.
            bool frame = x < 4 || y < 4 || x >= 8 || y >= 8;
            p.SetPixel(x, y,
                       frame ? std::array<uint8_t, 4>{0, 0, 255, 255}
                             : std::array<uint8_t, 4>{255, 255, 255, 255});
        }
    }
    // Nearest filtering keeps the colours unmixed when the picture is stretched, so samples near
    // an edge can be compared with pure blue and white. The four borders match the frame's width.
    return UiSprite::Make(ImageTexture::Make(p, TextureFilter::Nearest), {4, 4, 4, 4});
}

TEST_F(UiPixelTest, ANineSliceImageKeepsItsBorderAndStretchesItsCentre) {
    Canvas& canvas = MakeCanvas();
    // The image covers x 20 to 180 and y 20 to 100. With 4-pixel borders, the left frame ends at x
    // = 24, the right one starts at 176 and the top one at y = 96.
    Image& sliced = Place(canvas, {20, 20, 160, 80});
    sliced.sprite = FramedPicture();
    sliced.type = ImageType::Sliced;
    PixelBuffer shot = Draw();
    EXPECT_TRUE(At(shot, 21, 21, kBlue));   // corner
    EXPECT_TRUE(At(shot, 22, 60, kBlue));   // left edge, 4 pixels wide
    EXPECT_TRUE(At(shot, 26, 60, kWhite));  // already the centre
    EXPECT_TRUE(At(shot, 100, 97, kBlue));  // top edge
    EXPECT_TRUE(At(shot, 100, 93, kWhite));
    EXPECT_TRUE(At(shot, 177, 60, kBlue));
    EXPECT_TRUE(At(shot, 10, 60, kBlack));  // outside

    // Stretched as a simple picture, the frame grows with it.
    sliced.type = ImageType::Simple;
    shot = Draw();
    EXPECT_TRUE(At(shot, 26, 60, kBlue));
}

TEST_F(UiPixelTest, AFilledBarDrawsItsShareAndTintsByColour) {
    Canvas& canvas = MakeCanvas();
    Image& back = Place(canvas, {0, 50, 200, 20});
    back.color = Color::blue();
    Image& bar = Place(canvas, {0, 50, 200, 20});
    bar.color = Color::red();
    bar.type = ImageType::Filled;
    // A quarter of 200 pixels is 50, so the samples at 48 and 52 lie on either side of the bar's
    // end.
    bar.fillAmount = 0.25f;
    PixelBuffer shot = Draw();
    EXPECT_TRUE(At(shot, 10, 60, kRed));
    EXPECT_TRUE(At(shot, 48, 60, kRed));
    EXPECT_TRUE(At(shot, 52, 60, kBlue));
    bar.fillAmount = 1;
    bar.fillOrigin = FillOrigin::Right;
    // Filled from the right, half the bar covers x 100 to 200, and the blue image shows through on
    // the left.
    bar.fillAmount = 0.5f;
    shot = Draw();
    EXPECT_TRUE(At(shot, 90, 60, kBlue));
    EXPECT_TRUE(At(shot, 110, 60, kRed));
}

TEST_F(UiPixelTest, TextIsDrawnInItsColourInsideItsRectangleAndEmojiInTheirs) {
    Canvas& canvas = MakeCanvas();
    // The panel has to cover the whole screen: the camera clears to black, and bare background
    // would be counted as dark pixels outside the label.
    Image& panel = Place(canvas, {0, 0, 200, 120});
    panel.color = Color::white();
    RectTransform& r = RectTransform::Create("label", canvas.gameObject());
    r.Place({0, 0}, {0, 0}, {10, 40}, {180, 50});
    Text& text = *r.gameObject().AddComponent<Text>();
    text.fontSize = 40;
    text.color = Color::black();
    text.alignment = TextAnchor::MiddleLeft;
    text.text = "IIII \xF0\x9F\x8D\x8B";  // a lemon
    PixelBuffer shot = Draw();
    int dark = 0, yellow = 0, outside = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            auto p = shot.Pixel(x, shot.height - 1 - y);
            // The same rectangle as the label's: 10 + 180 = 190 and 40 + 50 = 90.
            bool inRect = x >= 10 && x < 190 && y >= 40 && y < 90;
            if (p[0] < 60 && p[1] < 60 && p[2] < 60) (inRect ? dark : outside)++;
            if (p[0] > 200 && p[1] > 170 && p[2] < 90) ++yellow;
        }
    }
    // The bound of 320 is below the estimate of 4 * 4 * 29 = 464, which leaves room for softened
    // edges.
    EXPECT_GT(dark, 4 * 40 * 2);  // four upright strokes, each about 4 by 29 pixels
    EXPECT_EQ(outside, 0);
    EXPECT_GT(yellow, 200);
    // Vertical strokes land on whole pixels: a fully dark column inside the first I.
    int fullColumns = 0;
    for (int x = 10; x < 40; ++x) {
        // Row 65 is the middle of the label's height, where it crosses the upright strokes.
        auto p = shot.Pixel(x, shot.height - 1 - 65);
        if (p[0] < 10) ++fullColumns;
    }
    EXPECT_GE(fullColumns, 3);
}

TEST_F(UiPixelTest, AMaskClipsWhatLiesOutsideItsRectangle) {
    Canvas& canvas = MakeCanvas();
    RectTransform& view = RectTransform::Create("view", canvas.gameObject());
    // The view shows x 50 to 150 and y 30 to 90. The row's place counts from the view's corner, so
    // it covers x 20 to 180 and y 50 to 130, and only x 50 to 150 by y 50 to 90 may be red.
    view.Place({0, 0}, {0, 0}, {50, 30}, {100, 60});
    view.gameObject().AddComponent<RectMask2D>();
    RectTransform& row = RectTransform::Create("row", view);
    row.Place({0, 0}, {0, 0}, {-30, 20}, {160, 80});  // sticks out on every side but the bottom
    row.gameObject().AddComponent<Image>()->color = Color::red();
    PixelBuffer shot = Draw();
    EXPECT_TRUE(At(shot, 60, 60, kRed));
    EXPECT_TRUE(At(shot, 45, 60, kBlack));
    EXPECT_TRUE(At(shot, 60, 95, kBlack));
    EXPECT_TRUE(At(shot, 148, 88, kRed));
    EXPECT_TRUE(At(shot, 152, 60, kBlack));
}

}  // namespace
}  // namespace engine::uitest

namespace engine::uitest {
namespace {

// The camera sees 10 units of height on a 120-pixel screen: 12 pixels a unit, the origin at the
// centre (100, 60).
TEST_F(UiPixelTest, AWorldSpaceLabelIsDrawnWhereItsSceneObjectIsAndFollowsIt) {
    GameObject::Find("camera")->tag = "MainCamera";  // world canvases see through the main one
    GameObject& bottle = rt().Create("bottle");
    bottle.transform().SetPosition({2, 1, 0});
    GameObject& tag = GameObject::Create("tag", bottle);
    Canvas& label = *tag.AddComponent<Canvas>();
    label.renderMode = RenderMode::WorldSpace;
    // At a scale of 0.02 this size becomes 2 x 1 units, or 24 x 12 pixels. The bottle at (2, 1) is
    // at pixel (100 + 24, 60 + 12) = (124, 72), so the label covers x 112 to 136 and y 66 to 78.
    label.rectTransform().SetSizeDelta({100, 50});
    tag.transform().SetLocalScale({0.02f, 0.02f, 0.02f});  // 2 x 1 units about the bottle
    RectTransform& back = RectTransform::Create("back", tag);
    back.Stretch();
    back.gameObject().AddComponent<Image>()->color = Color::red();

    PixelBuffer shot = Draw();
    EXPECT_TRUE(At(shot, 124, 72, kRed));    // the bottle's place
    EXPECT_TRUE(At(shot, 114, 68, kRed));    // near the label's lower-left corner
    EXPECT_TRUE(At(shot, 108, 72, kBlack));  // left of it
    EXPECT_TRUE(At(shot, 124, 82, kBlack));  // above it
    EXPECT_TRUE(At(shot, 100, 60, kBlack));

    // Only the parent moves. The label's centre must go to 100 - 24 = 76 and leave its old place
    // black.
    bottle.transform().SetPosition({-2, 1, 0});
    shot = Draw();
    EXPECT_TRUE(At(shot, 76, 72, kRed));
    EXPECT_TRUE(At(shot, 124, 72, kBlack));
}

}  // namespace
}  // namespace engine::uitest

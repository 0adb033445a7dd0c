/*
 * Draws a sliced fill bar over a full sliced track and reads single pixels to see which of the two
 * shows. Both images share one pill picture and the rectangle set by Place, and the track is
 * created first, so it shows wherever the bar draws nothing. A shot holds one moment, so each
 * change to the bar needs a new Draw before the next check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/SlicedFilledImage.h"
#include "engine/render/ImageIO.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiGpuSupport.h"

namespace core {
namespace {

using engine::Color;
using engine::rendertest::Rgba;

constexpr Rgba kTrack{40, 40, 60, 255};
constexpr Rgba kFill{90, 200, 90, 255};

Color Of(const Rgba& c) {
    return Color{static_cast<float>(c[0]) / 255, static_cast<float>(c[1]) / 255,
                 static_cast<float>(c[2]) / 255, 1};
}

// A 40 x 20 pill: round ends of radius 10, opaque white inside, clear outside.
std::shared_ptr<engine::UiSprite> PillPicture() {
    engine::PixelBuffer p(40, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Columns 10 to 29 use their own centre, so dx is 0 and they are opaque over the full
            // height. The others measure from a cap centre: pixel (0, 0) is 9.5 off on both axes,
            // 13.4 in all, so it stays clear.
            float cx = x < 10 ? 10 : (x >= 30 ? 30 : static_cast<float>(x) + 0.5f);
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - 10;
            bool inside = std::sqrt(dx * dx + dy * dy) <= 10;
            p.SetPixel(x, y,
                       inside ? std::array<uint8_t, 4>{255, 255, 255, 255}
                              : std::array<uint8_t, 4>{0, 0, 0, 0});
        }
    }
    return engine::UiSprite::Make(engine::ImageTexture::Make(p), {10, 10, 10, 10});
}

class SlicedFilledImagePixelTest : public engine::uitest::UiGpuTest {
protected:
    void SetUp() override { Start(240, 80, Color{0.95f, 0.92f, 0.85f, 1}); }
    engine::RectTransform& Place(engine::Canvas& canvas) {
        engine::RectTransform& r = engine::RectTransform::Create("bar", canvas.gameObject());
        // The bar spans x 20 to 220 and y 20 to 60, so a fill of 0.5 ends at 20 + 100 = 120.
        r.Place({0, 0}, {0, 0}, {20, 20}, {200, 40});
        return r;
    }
    void Save(const engine::PixelBuffer& shot, const char* name) {
        if (const char* folder = std::getenv("MIXSIP_UI_SCREENSHOT_DIR")) {
            engine::WritePng(std::string(folder) + "/" + name + ".png", shot);
        }
    }
};

TEST_F(SlicedFilledImagePixelTest, AHalfFilledBarKeepsItsRoundEndAndStopsAtTheFillLine) {
    engine::Canvas& canvas = MakeCanvas();
    auto pill = PillPicture();
    auto& track = *Place(canvas).gameObject().AddComponent<engine::Image>();
    track.sprite = pill;
    track.type = engine::ImageType::Sliced;
    track.color = Of(kTrack);
    auto& bar = *Place(canvas).gameObject().AddComponent<SlicedFilledImage>();
    bar.SetSprite(pill);
    bar.color = Of(kFill);
    bar.SetFillAmount(0.5f);
    engine::PixelBuffer shot = Draw();
    Save(shot, "sliced_fill_half");
    EXPECT_TRUE(At(shot, 40, 40, kFill));    // the round left end, then the middle
    EXPECT_TRUE(At(shot, 110, 40, kFill));   // just before the fill line at x = 120
    EXPECT_TRUE(At(shot, 130, 40, kTrack));  // the empty part shows the track
    EXPECT_TRUE(At(shot, 210, 40, kTrack));
    // The corner of the rounded end is clear: the picture's end keeps its shape.
    EXPECT_FALSE(At(shot, 21, 21, kFill, 40));

    // Growing from the right edge covers x 120 to 220, so the two samples beside the fill line
    // swap colours.
    bar.SetFillDirection(engine::FillDirection::Left);
    shot = Draw();
    EXPECT_TRUE(At(shot, 130, 40, kFill));
    EXPECT_TRUE(At(shot, 110, 40, kTrack));

    bar.SetFillCenter(false);
    // With a full fill no cell is cut by the fill line, so track showing in the middle can come
    // from the missing centre alone.
    bar.SetFillAmount(1);
    shot = Draw();
    Save(shot, "sliced_fill_no_centre");
    EXPECT_TRUE(At(shot, 120, 40, kTrack));  // the middle cell is missing
    EXPECT_TRUE(At(shot, 120, 24, kFill));   // the bottom edge is drawn
}

}  // namespace
}  // namespace core

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/pictures/ItemIcons.h"
#include "content/pictures/Logo.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/UiPictures.h"
#include "engine/render/ImageIO.h"
#include "engine/testing/TestRuntime.h"

namespace content {
namespace {

using engine::PixelBuffer;

struct SlicedCase {
    const char* name;
    SlicedPicture (*make)();
    bool tinted;
};

const SlicedCase kSliced[] = {
    {"panel", MakePanelPicture, true},       {"button", MakeButtonPicture, true},
    {"pill", MakePillPicture, true},         {"bar fill", MakeBarFillPicture, true},
    {"bar back", MakeBarBackPicture, false},
};

// The outline only: shading may run along a stretched span (a gradient stretches fine).
bool SameColumn(const PixelBuffer& p, int x, int y0, int y1, int column) {
    for (int y = y0; y < y1; ++y) {
        if (p.Pixel(x, y)[3] != p.Pixel(column, y)[3]) return false;
    }
    return true;
}

bool SameRow(const PixelBuffer& p, int y, int x0, int x1, int row) {
    for (int x = x0; x < x1; ++x) {
        if (p.Pixel(x, y)[3] != p.Pixel(x, row)[3]) return false;
    }
    return true;
}

// Stretching repeats the columns between the left and right borders and the rows between the
// top and bottom ones; a rounded corner reaching into them would smear when a panel grows.
TEST(SlicedPictures, TheStretchedMiddleIsUniformSoCornersNeverSmear) {
    for (const auto& c : kSliced) {
        SCOPED_TRACE(c.name);
        SlicedPicture picture = c.make();
        const PixelBuffer& p = picture.pixels;
        auto left = static_cast<int>(picture.border.left);
        auto right = p.width - static_cast<int>(picture.border.right);
        auto top = static_cast<int>(picture.border.top);
        auto bottom = p.height - static_cast<int>(picture.border.bottom);
        ASSERT_LT(left, right);
        ASSERT_LT(top, bottom);
        for (int x = left; x < right; ++x) {
            ASSERT_TRUE(SameColumn(p, x, 0, p.height, left)) << "column " << x;
        }
        for (int y = top; y < bottom; ++y) {
            ASSERT_TRUE(SameRow(p, y, 0, p.width, top)) << "row " << y;
        }
    }
}

TEST(SlicedPictures, EdgesAreAntiAliasedAndTintedOnesAreGrey) {
    for (const auto& c : kSliced) {
        SCOPED_TRACE(c.name);
        PixelBuffer p = c.make().pixels;
        // Round corners drawn without anti-aliasing have no in-between alpha at all.
        int partial = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                auto a = p.Pixel(x, y)[3];
                if (a > 0 && a < 255) ++partial;
            }
        }
        EXPECT_GE(partial, 16);
        EXPECT_EQ(p.Pixel(0, 0)[3], 0) << "a corner is cut round";
        if (!c.tinted) continue;
        EXPECT_EQ(p.Pixel(p.width / 2, p.height / 2)[3], 255);
        for (int py = 0; py < p.height; ++py) {
            for (int px = 0; px < p.width; ++px) {
                auto rgba = p.Pixel(px, py);
                if (rgba[3] == 0) continue;
                // Rounding of soft edges leaves a few levels of difference.
                ASSERT_LE(std::abs(rgba[0] - rgba[1]) + std::abs(rgba[1] - rgba[2]), 6)
                    << "the image colour could not tint (" << px << ", " << py << ")";
            }
        }
    }
}

TEST(ButtonPicture, TheLipBelowIsDarkerThanTheFace) {
    SlicedPicture button = MakeButtonPicture();
    const PixelBuffer& p = button.pixels;
    int x = p.width / 2;
    // Up from the bottom, past the soft shadow: the first opaque pixel is the lip.
    int y = p.height - 1;
    while (y > 0 && p.Pixel(x, y)[3] < 255) --y;
    auto lip = p.Pixel(x, y - 2);
    auto face = p.Pixel(x, p.height / 2);
    EXPECT_EQ(lip[3], 255);
    EXPECT_LT(lip[0] + 40, face[0]);
}

class RuntimePictures : public ::testing::Test {
protected:
    engine::testing::TestRuntime rt_;
};

// Set MIXSIP_PICTURES_DIR to a folder to keep the logo.
TEST_F(RuntimePictures, TheLogoHasATitleInOutlinedLettersBelowTheGlass) {
    PixelBuffer logo = MakeLogoPicture();
    if (const char* dir = std::getenv("MIXSIP_PICTURES_DIR")) {
        engine::WritePng(std::string(dir) + "/logo.png", logo);
    }
    ASSERT_FALSE(logo.Empty());
    int purple = 0;
    int sunny = 0;
    int white = 0;
    for (int y = logo.height / 2; y < logo.height; ++y) {
        for (int x = 0; x < logo.width; ++x) {
            auto p = logo.Pixel(x, y);
            if (p[3] < 250) continue;
            if (p[2] > 150 && p[0] > 90 && p[0] < 150 && p[1] < 80) ++purple;
            if (p[0] > 240 && p[1] > 120 && p[2] < 120) ++sunny;
            if (p[0] > 250 && p[1] > 250 && p[2] > 250) ++white;
        }
    }
    // Letters: fill, a white rim and a purple rim round it, each a sizeable area.
    EXPECT_GT(sunny, 20000);
    EXPECT_GT(white, 5000);
    EXPECT_GT(purple, 10000);
    // The corners stay clear, so the logo sits on any backdrop.
    EXPECT_EQ(logo.Pixel(0, 0)[3], 0);
    EXPECT_EQ(logo.Pixel(logo.width - 1, logo.height - 1)[3], 0);
}

TEST_F(RuntimePictures, EveryRegisteredPictureAndIconCanBeFound) {
    RegisterPictures();
    RegisterPictures();  // again: harmless
    using namespace pictures;
    for (const char* name : {kPanel, kButton, kPill, kCircle, kBadge, kBarBack, kBarFill, kBackdrop,
                             kGlow, kRays, kLogo}) {
        SCOPED_TRACE(name);
        auto sprite = Picture(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->texture, nullptr);
        EXPECT_GT(sprite->size().x, 1);
    }
    EXPECT_TRUE(Picture(kButton)->border.Any());
    for (const char* icon : {"normal", "drink", "buffet", "redar", "music", "sound"}) {
        EXPECT_NE(Icon(icon), nullptr) << icon;
    }
    EXPECT_EQ(Icon("no such icon"), nullptr);
}

}  // namespace
}  // namespace content

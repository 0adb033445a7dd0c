// The contact sheet of every reaction, drawn headlessly and kept in out/ for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/character/EndingSheet.h"
#include "engine/render/ImageIO.h"
#include "tests/content/character/CharacterTestSupport.h"

namespace content::character {
namespace {

TEST(EndingSheetTest, FifteenLabelledTilesDrawTheCharacterInEach) {
    testing::CharacterRuntime world(540, 960);
    if (!world.device) GTEST_SKIP() << "no headless OpenGL ES context";
    constexpr int kTile = 216;
    constexpr int kGap = 6;
    const int tileHeight = kTile * 960 / 540;
    const engine::PixelBuffer sheet = RenderEndingSheet(*world.device, kTile);
    ASSERT_EQ(sheet.width, 5 * kTile + 6 * kGap);
    ASSERT_EQ(sheet.height, 3 * tileHeight + 4 * kGap);
    // The character's outlines in every tile: sharp changes between neighbouring pixels in the
    // middle half of it, where the room behind is smooth.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int left = kGap + column * (kTile + kGap);
            const int top = kGap + row * (tileHeight + kGap);
            int edges = 0;
            for (int y = top + tileHeight / 4; y < top + 3 * tileHeight / 4; ++y) {
                for (int x = left + kTile / 4; x < left + 3 * kTile / 4; ++x) {
                    auto p = sheet.Pixel(x, y);
                    auto q = sheet.Pixel(x + 2, y);
                    int change = 0;
                    for (int c = 0; c < 3; ++c) change += std::abs(p[c] - q[c]);
                    if (change > 90) ++edges;
                }
            }
            EXPECT_GT(edges, 300) << "tile " << row * 5 + column << " shows no character";
        }
    }
    const std::filesystem::path out = std::filesystem::path(MIXSIP_SOURCE_DIR) / "out";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(engine::WritePng(out / "ending-sheet.png", sheet));
}

}  // namespace
}  // namespace content::character

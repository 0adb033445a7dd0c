/*
 * Checks the distance-field drawing behind the pictures from two sides. One test fills two equal
 * canvases with the same shape and gradient, one of them with `trueDistances` set, and compares
 * the whole pixel buffers; the other calls the function returned by `Polygon` directly and checks
 * its sign and size at chosen points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/pictures/PictureCanvas.h"

namespace {

using content::PictureCanvas;
using engine::Color;
using engine::Vector2;

// Skipping the blocks that lie wholly outside a true distance must not change a single pixel.
TEST(PictureCanvasTest, FillingTrueDistancesBlockByBlockPaintsTheSamePixels) {
    const content::Distance shapes[] = {
        content::Polygon({{10, 60}, {50, 5}, {90, 60}, {50, 40}}),
        content::Union(content::Circle({20, 20}, 9), content::Capsule({40, 50}, {95, 10}, 4)),
        content::Subtract(content::RoundedBox({50, 35}, {30, 20}, 6),
                          content::Circle({50, 35}, 12)),
        [](Vector2 p) {
            // The absolute value turns the disc into a ring: zero or less from radius 18.5 to
            // 21.5, positive in the hole as well as outside.
            return std::abs(content::Circle({60, 30}, 20)(p)) - 1.5f;
        },
    };
    for (float softness : {1.0f, 6.0f}) {
        for (size_t i = 0; i < std::size(shapes); ++i) {
            PictureCanvas plain(101, 67), blocks(101, 67);
            blocks.trueDistances = true;
            const auto paint = content::VerticalGradient(0, 67, Color::red(), Color::blue());
            plain.Fill(shapes[i], paint, softness);
            blocks.Fill(shapes[i], paint, softness);
            EXPECT_EQ(plain.pixels().pixels, blocks.pixels().pixels)
                << "shape " << i << ", softness " << softness;
        }
    }
}

TEST(PictureCanvasTest, APolygonIsInsideByCrossingsWhateverItsWinding) {
    const std::vector<Vector2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Vector2> reversed(square.rbegin(), square.rend());
    // A dent: inside the outline, outside the notch.
    const std::vector<Vector2> notched{{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}};
    for (const auto& outline : {square, reversed}) {
        auto d = content::Polygon(outline);
        EXPECT_NEAR(d({5, 5}), -5, 1e-4f);
        EXPECT_NEAR(d({13, 5}), 3, 1e-4f);
        // Past a corner the nearest point is the corner itself: 3 across and 4 down from (10, 10)
        // gives 5.
        EXPECT_NEAR(d({13, 14}), 5, 1e-4f);
    }
    auto dent = content::Polygon(notched);
    // At y = 8 the notch spans x from about 1.7 to 8.3, so a ray to the right crosses two edges,
    // an even number, which means outside.
    EXPECT_GT(dent({5, 8}), 0) << "in the notch";
    EXPECT_LT(dent({5, 2}), 0);
}

}  // namespace

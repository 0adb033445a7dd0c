/*
 * Checks the vertices made for sliced, radial and plain partly filled pictures, without a canvas
 * or runtime. The sliced tests build a grid once per test, add a fill to a mesh and read the quads
 * back as rectangles. The radial tests measure the area of the triangles and which side of the
 * centre the vertices fall on. Throughout, y grows upwards, so a rectangle's top is its largest y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {
namespace {

// A 40 x 40 picture with 10-pixel borders, laid over a 160 x 120 rectangle at 4 units a pixel:
// its left and right border columns are each a quarter of the width.
struct SlicedBar : ::testing::Test {
    SlicedBar() {
        sprite.rect = {0, 0, 40, 40};
        sprite.border = {10, 10, 10, 10};
        // Ten border pixels become 40 units, so the columns are cut at x = 0, 40, 120 and 160 and
        // the rows at y = 0, 40, 80 and 120. The numbers expected below all rest on these cuts.
        grid = MakeSliceGrid({0, 0, 160, 120}, sprite, 4);  // 4 units per picture pixel
    }
    /// The quads as rectangles, with their u extents.
    struct Cell {
        Rect at;
        float u0, u1;
    };
    // Relies on each quad being four vertices in a row, with the first at the smallest corner and
    // the third diagonally opposite. A mesh with shared vertices or another corner order would be
    // read wrongly.
    static std::vector<Cell> Cells(const UiMesh& mesh) {
        std::vector<Cell> out;
        for (size_t q = 0; q + 3 < mesh.vertices.size(); q += 4) {
            const auto& v = mesh.vertices;
            out.push_back({Rect::MinMax(v[q].position.x, v[q].position.y, v[q + 2].position.x,
                                        v[q + 2].position.y),
                           v[q].uv.x, v[q + 2].uv.x});
        }
        return out;
    }
    UiSprite sprite;
    SliceGrid grid;
    UiMesh mesh;
};

TEST_F(SlicedBar, HalfFilledFromTheLeftDrawsTheLeftColumnWholeAndHalfTheMiddle) {
    AddSlicedFill(mesh, grid, Color::white(), FillDirection::Right, 0.5f, true);
    auto cells = Cells(mesh);
    // Half of 160 is 80, which is the 40-unit left column plus 40 units of the middle; the right
    // column is not drawn.
    ASSERT_EQ(cells.size(), 6u);  // two columns of three rows
    float rightmost = 0;
    for (const Cell& c : cells) rightmost = std::max(rightmost, c.at.xMax());
    EXPECT_FLOAT_EQ(rightmost, 80);
    for (const Cell& c : cells) {
        if (c.at.xMin() == 0) {
            EXPECT_FLOAT_EQ(c.at.width, 40);  // the border column, unstretched
            EXPECT_FLOAT_EQ(c.u1, 0.25f);
        } else {
            EXPECT_FLOAT_EQ(c.at.xMin(), 40);
            EXPECT_FLOAT_EQ(c.at.width, 40);  // half of the 80-unit middle
            EXPECT_FLOAT_EQ(c.u0, 0.25f);
            // The middle spans u from 0.25 to 0.75, so cutting it in half ends at 0.5.
            EXPECT_FLOAT_EQ(c.u1, 0.5f);  // the texture cut in the same proportion
        }
    }
}

TEST_F(SlicedBar, FillAmountsFromNothingToFull) {
    struct Case {
        FillDirection direction;
        float amount;
        bool fillCenter;
        size_t quads;
        Rect covered;
    };
    // The amount is a share of the whole length, borders included: 0.1 to the right is 16 units,
    // inside the left column, so 3 quads. Left at 0.9 reaches from 160 back to 16 and touches all
    // three columns, so 9. Down starts at the top, and 0.25 of 120 covers 90 to 120. An amount as
    // small as 0.0005 draws nothing.
    const Case cases[] = {
        {FillDirection::Right, 0.0005f, true, 0, {}},
        {FillDirection::Right, 0.1f, true, 3, Rect::MinMax(0, 0, 16, 120)},
        {FillDirection::Right, 1, true, 9, Rect::MinMax(0, 0, 160, 120)},
        {FillDirection::Right, 1, false, 8, Rect::MinMax(0, 0, 160, 120)},
        {FillDirection::Left, 0.5f, true, 6, Rect::MinMax(80, 0, 160, 120)},
        {FillDirection::Left, 0.9f, true, 9, Rect::MinMax(16, 0, 160, 120)},
        {FillDirection::Up, 0.5f, true, 6, Rect::MinMax(0, 0, 160, 60)},
        {FillDirection::Down, 0.25f, true, 3, Rect::MinMax(0, 90, 160, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.direction) << " " << c.amount);
        // The fixture's mesh is reused for every row, so the last row's quads must go before these
        // are counted.
        mesh.Clear();
        AddSlicedFill(mesh, grid, Color::white(), c.direction, c.amount, c.fillCenter);
        auto cells = Cells(mesh);
        ASSERT_EQ(cells.size(), c.quads);
        // With no quads there is no first cell to start the box from.
        if (cells.empty()) continue;
        // Grows to the bounds of all quads. A missing centre does not show here, as the ring
        // around it still touches every side; only the count of 8 instead of 9 tells.
        Rect box = cells[0].at;
        for (const Cell& cell : cells) {
            box = Rect::MinMax(
                std::min(box.xMin(), cell.at.xMin()), std::min(box.yMin(), cell.at.yMin()),
                std::max(box.xMax(), cell.at.xMax()), std::max(box.yMax(), cell.at.yMax()));
        }
        EXPECT_NEAR(box.xMin(), c.covered.xMin(), 1e-3f);
        EXPECT_NEAR(box.xMax(), c.covered.xMax(), 1e-3f);
        EXPECT_NEAR(box.yMin(), c.covered.yMin(), 1e-3f);
        EXPECT_NEAR(box.yMax(), c.covered.yMax(), 1e-3f);
    }
}

TEST_F(SlicedBar, WithoutTheCentreTheMiddleCellIsMissingAtAnyFill) {
    for (float amount : {0.5f, 1.0f}) {
        mesh.Clear();
        AddSlicedFill(mesh, grid, Color::white(), FillDirection::Right, amount, false);
        for (const Cell& c : Cells(mesh)) {
            // Uses bounds and not exact edges, so a middle cell cut short by the fill, such as 40
            // to 80 at half, would be caught too.
            bool centre =
                c.at.xMin() >= 40 && c.at.xMax() <= 120 && c.at.yMin() >= 40 && c.at.yMax() <= 80;
            EXPECT_FALSE(centre) << amount;
        }
    }
}

TEST(SliceGridTest, BordersWiderThanTheRectangleShrinkUntilTheyMeet) {
    UiSprite sprite;
    sprite.rect = {0, 0, 40, 40};
    sprite.border = {30, 0, 10, 0};
    SliceGrid g = MakeSliceGrid({0, 0, 20, 40}, sprite, 1);
    // The side borders ask for 30 + 10 = 40 units in a width of 20, so both are halved to 15 and
    // 5. The left cut is at 15 and the right one at 20 - 5 = 15, leaving no middle.
    EXPECT_FLOAT_EQ(g.x[1], 15);
    EXPECT_FLOAT_EQ(g.x[2], 15);
}

// Area of a fan of triangles.
float Area(const UiMesh& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector3 a = mesh.vertices[mesh.indices[i]].position;
        Vector3 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vector3 c = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the cross product of two edges. The absolute value makes winding irrelevant, but
        // overlapping triangles would be counted twice.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(RadialFillTest, ThePieCoversItsShareOfTheRectangle) {
    const Rect r{0, 0, 100, 50};
    // At whole eighths the edge of the pie meets a corner or the middle of a side, where the
    // share of the turn and the share of the area agree; between them it grows steadily.
    float previous = -1;
    // Must stay in ascending order, since each area is compared with the one before. Starting from
    // -1 lets the empty pie at 0 pass that comparison.
    for (float amount : {0.0f, 0.125f, 0.3f, 0.375f, 0.5f, 0.625f, 0.8f, 0.875f, 1.0f}) {
        UiMesh mesh;
        AddRadialFill(mesh, r, {0, 0, 1, 1}, Color::white(), FillOrigin::Top, true, amount);
        float area = Area(mesh);
        // Eighths are exact in binary, so comparing with 0 works here; 0.3 and 0.8 give 2.4 and
        // 6.4 and are checked only for growth. For 0.125 the expected area is 625 of 5000.
        if (std::fmod(amount * 8, 1.0f) == 0) {
            EXPECT_NEAR(area, amount * 5000, 5000 * 0.002f) << amount;
        }
        EXPECT_GT(area, previous) << amount;
        previous = area;
    }
}

TEST(RadialFillTest, AQuarterClockwiseFromTheTopCoversTheUpperRightQuadrant) {
    UiMesh mesh;
    AddRadialFill(mesh, {0, 0, 100, 100}, {0, 0, 1, 1}, Color::white(), FillOrigin::Top, true,
                  0.25f);
    for (const Vertex& v : mesh.vertices) {
        EXPECT_GE(v.position.x, 50 - 1e-3f);
        EXPECT_GE(v.position.y, 50 - 1e-3f);
        // The texture is laid over the whole rectangle and the pie uncovers part of it, rather
        // than squeezing the picture into the slice.
        EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5f);
    }
    UiMesh counter;
    AddRadialFill(counter, {0, 0, 100, 100}, {0, 0, 1, 1}, Color::white(), FillOrigin::Top, false,
                  0.25f);
    for (const Vertex& v : counter.vertices) EXPECT_LE(v.position.x, 50 + 1e-3f);
}

TEST(RadialFillTest, AQuarterFromEachOriginCoversTheQuadrantItSweepsInto) {
    struct Case {
        FillOrigin origin;
        bool clockwise;
        Vector2 quadrant;  // the sign of x and y the covered quarter has
    };
    for (const Case& c :
         {Case{FillOrigin::Top, true, {1, 1}}, Case{FillOrigin::Right, true, {1, -1}},
          Case{FillOrigin::Bottom, true, {-1, -1}}, Case{FillOrigin::Left, true, {-1, 1}},
          Case{FillOrigin::Top, false, {-1, 1}}, Case{FillOrigin::Right, false, {1, 1}},
          Case{FillOrigin::Bottom, false, {1, -1}}, Case{FillOrigin::Left, false, {-1, -1}}}) {
        SCOPED_TRACE(static_cast<int>(c.origin) * 2 + (c.clockwise ? 1 : 0));
        UiMesh mesh;
        // The rectangle is centred on (0, 0), so the sign of a coordinate tells its side.
        // Multiplied by the expected sign it must not be negative, apart from a little slack for
        // points on the axes.
        AddRadialFill(mesh, {-50, -50, 100, 100}, {0, 0, 1, 1}, Color::white(), c.origin,
                      c.clockwise, 0.25f);
        // Needed beside the vertex checks, which an empty mesh or a thinner slice in the right
        // quadrant would also pass.
        EXPECT_NEAR(Area(mesh), 2500, 1);
        for (const Vertex& v : mesh.vertices) {
            EXPECT_GE(v.position.x * c.quadrant.x, -1e-3f);
            EXPECT_GE(v.position.y * c.quadrant.y, -1e-3f);
        }
    }
}

TEST(FilledQuadTest, AHorizontalFillCutsThePositionAndTheTextureTogether) {
    UiMesh mesh;
    // Filling towards the left keeps the right end: the cut is at 200 * 0.75 = 150, with u at
    // 0.75. The texture rectangle starts at v = 1 with a negative height, so the lower edge has v
    // = 1.
    AddFilledQuad(mesh, {0, 0, 200, 10}, {0, 1, 1, -1}, Color::white(), FillDirection::Left, 0.25f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, 150);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 200);
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.y, 1);  // pictures keep their top row first
}

TEST(PreserveAspectTest, APictureKeepsItsShapeInsideAWiderRectangle) {
    // The height limits the scale to 2, giving 100 by 100. The 100 spare units of width are split
    // by the 0.5 pivot, so the picture starts at x = 50.
    Rect r = PreserveAspect({0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f});
    EXPECT_EQ(r, (Rect{50, 0, 100, 100}));
}

}  // namespace
}  // namespace engine

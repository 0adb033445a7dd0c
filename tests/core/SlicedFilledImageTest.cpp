/*
 * Checks the fill bar through its mesh, its hit test and its layout sizes, without drawing pixels.
 * The fixture puts one image on a 400 x 40 bar whose lower-left corner is the origin, BarSprite
 * supplies pictures with chosen borders and padding, and Quads turns the mesh back into rectangles
 * that can be compared with hand-worked numbers. Each test sets the sprite and fill first and then
 * asks for the mesh, which has to reflect the latest settings.
 */
#include "core/SlicedFilledImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/testing/TestRuntime.h"
#include "engine/ui/RectTransform.h"

namespace core {
namespace {

using engine::FillDirection;
using engine::Rect;
using engine::UiSprite;

// One drawn cell: where it lies on the bar and which part of the texture it shows. Two opposite
// corners are enough because the cells are axis-aligned.
struct Quad {
    Rect position;
    Rect uv;
};

// Quads in the order the mesh holds them (four vertices each: lower-left first, upper-right
// third).
std::vector<Quad> Quads(const engine::UiMesh& mesh) {
    std::vector<Quad> quads;
    // Writing the bound as v + 3 < size skips an incomplete last group and also works for an empty
    // mesh, where size - 3 would wrap round.
    for (size_t v = 0; v + 3 < mesh.vertices.size(); v += 4) {
        const auto& a = mesh.vertices[v];
        const auto& c = mesh.vertices[v + 2];
        quads.push_back({Rect::MinMax(a.position.x, a.position.y, c.position.x, c.position.y),
                         Rect::MinMax(a.uv.x, a.uv.y, c.uv.x, c.uv.y)});
    }
    return quads;
}

// Borders and padding are in pixels, in the order left, bottom, right, top. The texture is 300 px
// wide, which is why the uv checks divide by 300.
std::shared_ptr<UiSprite> BarSprite(engine::SpriteBorder border,
                                    engine::SpriteBorder padding = {}) {
    auto sprite = std::make_shared<UiSprite>();
    sprite->texture = std::make_shared<engine::Texture>(300, 40, engine::TextureFilter::Linear,
                                                        engine::TextureWrap::Clamp);
    sprite->border = border;
    sprite->padding = padding;
    return sprite;
}

class SlicedFilledImageTest : public ::testing::Test {
protected:
    SlicedFilledImageTest() {
        auto& root = runtime.Create("root");
        engine::RectTransform& rect = engine::RectTransform::Create("bar", root);
        // With the pivot in the lower-left corner, mesh positions run from 0 to 400 and from 0 to
        // 40, so expected values need no offset.
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({400, 40});
        image = rect.gameObject().AddComponent<SlicedFilledImage>().Get();
    }
    engine::testing::TestRuntime runtime;
    SlicedFilledImage* image = nullptr;
};

TEST_F(SlicedFilledImageTest, FillAmountIsClampedAndTheMultiplierHasAFloor) {
    struct Case {
        float set, stored;
    } cases[] = {{1.5f, 1}, {-0.2f, 0}, {0.25f, 0.25f}};
    for (const Case& c : cases) {
        image->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.stored) << c.set;
    }
    // Border pixels are divided by the multiplier to get units, so the floor of 0.01 keeps that
    // division away from zero.
    image->SetPixelsPerUnitMultiplier(0.001f);
    EXPECT_FLOAT_EQ(image->pixelsPerUnitMultiplier(), 0.01f);
}

TEST_F(SlicedFilledImageTest, HalfFillFromTheLeftDrawsBorderWholeMiddleHalfAndRightBorderNot) {
    // Borders of 100 px at one pixel per unit: a quarter of the 400-unit bar each.
    image->SetSprite(BarSprite({100, 0, 100, 0}));
    image->SetFillAmount(0.5f);
    std::vector<Quad> quads = Quads(image->mesh());
    // The top and bottom borders are 0, so only one row of cells has any height. The fill line is
    // at x = 200 and the right border starts at 300, which leaves the left border and half the
    // middle.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].position, Rect::MinMax(0, 0, 100, 40));
    EXPECT_NEAR(quads[0].uv.xMax(), 100.0f / 300.0f, 1e-5f);
    EXPECT_EQ(quads[1].position, Rect::MinMax(100, 0, 200, 40));
    // The middle's texture is cut in the same proportion: half of the inner 100 px.
    EXPECT_NEAR(quads[1].uv.xMin(), 100.0f / 300.0f, 1e-5f);
    // The middle holds texture pixels 100 to 200 stretched over 200 units; half of it ends at
    // pixel 100 + 0.5 * 100 = 150.
    EXPECT_NEAR(quads[1].uv.xMax(), 150.0f / 300.0f, 1e-5f);
}

TEST_F(SlicedFilledImageTest, EachDirectionGrowsFromTheOppositeEdge) {
    struct Case {
        FillDirection direction;
        Rect covered;  // the union of what is drawn at a fill of 0.5
    } cases[] = {
        {FillDirection::Right, Rect::MinMax(0, 0, 200, 40)},
        {FillDirection::Left, Rect::MinMax(200, 0, 400, 40)},
        {FillDirection::Up, Rect::MinMax(0, 0, 400, 20)},
        {FillDirection::Down, Rect::MinMax(0, 20, 400, 40)},
    };
    image->SetSprite(BarSprite({10, 10, 10, 10}));
    image->SetFillAmount(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        image->SetFillDirection(c.direction);
        std::vector<Quad> quads = Quads(image->mesh());
        ASSERT_FALSE(quads.empty());
        // The bounds start inside out, so the first quad replaces all four of them.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Quad& q : quads) {
            x0 = std::min(x0, q.position.xMin());
            y0 = std::min(y0, q.position.yMin());
            x1 = std::max(x1, q.position.xMax());
            y1 = std::max(y1, q.position.yMax());
        }
        // The union is compared rather than single quads, because the number of cells left differs
        // with the direction. For Up the line lies at y = 20, halfway through the middle row that
        // runs from 10 to 30.
        EXPECT_NEAR(x0, c.covered.xMin(), 1e-3f);
        EXPECT_NEAR(y0, c.covered.yMin(), 1e-3f);
        EXPECT_NEAR(x1, c.covered.xMax(), 1e-3f);
        EXPECT_NEAR(y1, c.covered.yMax(), 1e-3f);
    }
}

TEST_F(SlicedFilledImageTest, WithoutTheCentreTheMiddleCellIsMissingAtAnyFill) {
    image->SetSprite(BarSprite({10, 10, 10, 10}));
    image->SetFillCenter(false);
    for (float fill : {0.3f, 0.5f, 1.0f}) {
        image->SetFillAmount(fill);
        for (const Quad& q : Quads(image->mesh())) {
            // The test is for containment in the middle cell, 10 to 390 by 10 to 30, not for
            // equality. At a fill of 0.3 a cut middle would run from 10 to 120, and it would still
            // be caught.
            bool middle = q.position.xMin() >= 10 - 1e-3f && q.position.yMin() >= 10 - 1e-3f &&
                          q.position.xMax() <= 390 + 1e-3f && q.position.yMax() <= 30 + 1e-3f;
            EXPECT_FALSE(middle) << "fill " << fill;
        }
    }
    image->SetFillCenter(true);
    image->SetFillAmount(1);
    // All four borders have a size, so a full fill with the centre gives the complete 3 x 3 grid.
    EXPECT_EQ(Quads(image->mesh()).size(), 9u);
}

TEST_F(SlicedFilledImageTest, BelowAThousandthNothingIsDrawn) {
    image->SetSprite(BarSprite({10, 10, 10, 10}));
    // Just under the 0.001 limit: 0.0009 of the bar would be a sliver of 0.36 units.
    image->SetFillAmount(0.0009f);
    EXPECT_TRUE(image->mesh().Empty());
    image->SetSprite(nullptr);
    EXPECT_TRUE(image->mesh().Empty());
}

TEST_F(SlicedFilledImageTest, WithoutABorderOneQuadInsideThePaddingIsCut) {
    // 30 px of padding on the left of a 300 px picture is a tenth of the bar.
    image->SetSprite(BarSprite({}, {30, 0, 0, 0}));
    image->SetFillAmount(0.5f);
    std::vector<Quad> quads = Quads(image->mesh());
    ASSERT_EQ(quads.size(), 1u);
    // The fill is measured over the padded part, not the whole bar: 360 units starting at 40, of
    // which half is 180, so the cut lies at 220 and not at 200.
    EXPECT_NEAR(quads[0].position.xMin(), 40, 1e-3f);
    EXPECT_NEAR(quads[0].position.xMax(), 40 + 360 * 0.5f, 1e-3f);
    EXPECT_NEAR(quads[0].uv.xMax() - quads[0].uv.xMin(), 0.5f, 1e-5f);
}

TEST_F(SlicedFilledImageTest, TouchesOutsideTheFilledPartMissWhenAlphaIsTested) {
    image->SetSprite(BarSprite({10, 10, 10, 10}));
    image->SetFillAmount(0.5f);
    image->alphaHitTestMinimumThreshold = 0;
    EXPECT_TRUE(image->Raycast({390, 20}));  // 0 accepts every touch
    image->alphaHitTestMinimumThreshold = 1.5f;
    EXPECT_FALSE(image->Raycast({50, 20}));  // above 1 refuses every touch
    // A threshold between the two extremes lets the fill line decide: x = 50 is inside the filled
    // 0 to 200 and x = 350 is outside. Turning the direction to Left fills 200 to 400 and swaps
    // the answers.
    image->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_TRUE(image->Raycast({50, 20}));
    EXPECT_FALSE(image->Raycast({350, 20}));
    image->SetFillDirection(FillDirection::Left);
    EXPECT_TRUE(image->Raycast({350, 20}));
    EXPECT_FALSE(image->Raycast({50, 20}));
}

TEST_F(SlicedFilledImageTest, PreferredSizeIsTheBordersInUnits) {
    EXPECT_FLOAT_EQ(image->GetLayoutSizes(0).preferred, 0);
    image->SetSprite(BarSprite({12, 4, 8, 6}));
    image->SetPixelsPerUnitMultiplier(2);
    // Left and right borders add up to (12 + 8) / 2 = 10 on axis 0, bottom and top to (4 + 6) / 2
    // = 5 on axis 1.
    EXPECT_FLOAT_EQ(image->GetLayoutSizes(0).preferred, 10);
    EXPECT_FLOAT_EQ(image->GetLayoutSizes(1).preferred, 5);
    EXPECT_FLOAT_EQ(image->GetLayoutSizes(1).flexible, -1);
    EXPECT_TRUE(image->hasBorder());
}

TEST_F(SlicedFilledImageTest, AnOverrideSpriteWinsAndATexturelessOneWaitsForItsAtlas) {
    // This picture has no texture and no border, so hasBorder turning false below shows that the
    // override is consulted and not the bordered sprite under it.
    auto plain = std::make_shared<UiSprite>();
    plain->rect = {0, 0, 50, 10};
    image->SetSprite(BarSprite({10, 10, 10, 10}));
    image->SetOverrideSprite(plain);
    EXPECT_EQ(image->activeSprite(), plain.get());
    EXPECT_FALSE(image->hasBorder());

    // The active sprite still has no texture when the component is enabled again, so the image has
    // to be on the waiting list afterwards.
    image->gameObject().SetActive(false);
    image->gameObject().SetActive(true);
    EXPECT_TRUE(image->isTracked());
    // The count is static and shared by all images, so exactly 1 also means that no other image is
    // left waiting.
    EXPECT_EQ(SlicedFilledImage::TrackedCount(), 1u);
    auto atlas = std::make_shared<engine::Texture>(64, 64, engine::TextureFilter::Linear,
                                                   engine::TextureWrap::Clamp);
    SlicedFilledImage::OnAtlasRegistered(atlas);  // serves nothing of the waiting picture
    EXPECT_TRUE(image->isTracked());
    // Switching off must take the image off the shared list, or a later atlas could reach an image
    // that is no longer in use.
    image->gameObject().SetActive(false);
    EXPECT_FALSE(image->isTracked());
    EXPECT_EQ(SlicedFilledImage::TrackedCount(), 0u);
}

}  // namespace
}  // namespace core

// A topping put into a glass of liquid ends up floating at the surface; a straw stands where it
// is put while the liquid runs past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/templates/StrawTemplate.h"
#include "ending/ToppingVfx.h"
#include "gameplay/props/FloatingTopping.h"
#include "tests/content/templates/TemplateSceneSupport.h"

namespace templates_test {
namespace {

using engine::Vector2;

// Takes the highest particle centre, so one stray splash can set the result. An empty list gives
// -1e9, which makes the nearness check in the topping test fail.
float Surface(const std::vector<Vector2>& particles) {
    float top = -1e9f;
    for (Vector2 p : particles) top = std::max(top, p.y);
    return top;
}

class ToppingFloats : public ::testing::TestWithParam<const char*> {};

// Fills the glass to three quarters of its capacity, lets the liquid settle, then drops the
// topping and follows it for six seconds.
TEST_P(ToppingFloats, DroppedIntoAPoolItComesToRestAtTheSurface) {
    TemplateScene scene;
    engine::GameObject& glass = scene.Place("tumbler");
    const content::templates::GlassShape& shape = TemplateScene::Shape(glass);
    const int poured = shape.Capacity * 3 / 4;
    scene.Pour(poured / 2, {-1.2f, shape.RimY + 2});
    // The second valve pours the remainder, so an odd total loses nothing: of 75 particles, 37
    // fall on the left and 38 on the right.
    scene.Pour(poured - poured / 2, {1.2f, shape.RimY + 2});
    // Pouring time at one particle per 0.03 s, the delay set in Pour, plus 3 s to settle. With 37
    // per valve that is 1.11 + 3 = 4.11 s.
    scene.rt.advance(poured / 2 * 0.03 + 3, 1.0 / 60);
    engine::GameObject& topping = scene.Place(GetParam(), shape.ToppingDrop);
    auto* body = topping.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(topping.GetComponent<gameplay::FloatingTopping>(), nullptr);
    float lowest = 1e9f;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        scene.rt.frame(1.0 / 60);
        // Tracked on each frame, because a topping that touched the bottom and rose again would
        // look right at the end.
        lowest = std::min(lowest, body->position().y);
    }
    const float surface = Surface(scene.Particles());
    const float floor = shape.FloorY;
    // The deepest point must stay in the upper half of the liquid: with the floor at 0 and the
    // surface at 4, it must stay above 2.
    EXPECT_GT(lowest, floor + 0.5f * (surface - floor)) << "it never sinks to the bottom";
    EXPECT_NEAR(body->position().y, surface, 1.3f) << "it rests in the surface";
    EXPECT_LT(body->velocity().Magnitude(), 0.5f) << "and has come to rest";
    // The glass stands at the origin, so the absolute x is the distance from its centre line.
    EXPECT_LT(std::abs(body->position().x), shape.RimHalfWidth);
}

INSTANTIATE_TEST_SUITE_P(Toppings, ToppingFloats,
                         ::testing::Values("strawberry", "broccoli", "gold_coin"));

TEST(ToppingTemplates, ItemsWithAnEffectCarryItsTemplateAndOthersNone) {
    TemplateScene scene;
    for (const auto& item : scene.data->Toppings) {
        auto* vfx = item->gameObject().GetComponent<ending::ToppingVfx>();
        // The ending type decides both ways: None must come without a ToppingVfx, and any other
        // type must come with one that has its template set.
        const bool hasEffect = item->EffectScore.Type != gameplay::EndingType::None;
        ASSERT_EQ(vfx != nullptr, hasEffect) << item->Key();
        if (hasEffect) {
            ASSERT_TRUE(vfx->Vfx) << item->Key();
            EXPECT_EQ(vfx->Vfx->name, "vfx/" + gameplay::ToString(item->EffectScore.Type));
        }
    }
}

TEST(StrawTemplates, EveryStrawLeansInsideEveryGlassAndReachesPastTheRim) {
    TemplateScene scene;
    const float lean = content::templates::kStrawLean * 3.14159265f / 180;
    for (const auto& glass : scene.data->Glasses) {
        const auto& shape = TemplateScene::Shape(glass->gameObject());
        // Along the straw from its foot at the glass's straw point.
        const float atRim = shape.StrawPoint.x + (shape.RimY - shape.StrawPoint.y) * std::tan(lean);
        // Keeps 0.3 free between the straw's line and the rim. A foot at x = -0.5, a rim 4 higher
        // and a tangent of 0.25 give 0.5, so the half width must exceed 0.8.
        EXPECT_LT(atRim, shape.RimHalfWidth - 0.3f) << glass->Key();
        // A leaning straw loses height, so its vertical reach is the length times the cosine of
        // the lean.
        const float topY = shape.StrawPoint.y + content::templates::kStrawLength * std::cos(lean);
        EXPECT_GT(topY, shape.RimY + 1.5f) << glass->Key() << ": the straw shows above the rim";
    }
}

TEST(StrawTemplates, AStrawStandsStillInPouredLiquidAndTheLiquidFlowsPastIt) {
    TemplateScene scene;
    engine::GameObject& glass = scene.Place("beer_mug");
    const auto& shape = TemplateScene::Shape(glass);
    engine::GameObject& straw = scene.Place("red_straw", shape.StrawPoint);
    engine::Transform* stick = straw.transform().Find("Straw");
    ASSERT_NE(stick, nullptr);
    // Position and angle are copied before the pour, to be compared once the liquid has pushed
    // against the straw.
    const engine::Vector3 before = stick->position();
    const float angle = stick->rotation().EulerAngles().z;
    // All of it poured right of the straw.
    scene.Pour(shape.Capacity * 2 / 3, {shape.RimHalfWidth * 0.6f, shape.RimY + 2});
    scene.rt.advance(12.0, 1.0 / 60);
    EXPECT_NEAR(stick->position().x, before.x, 1e-4f);
    EXPECT_NEAR(stick->position().y, before.y, 1e-4f);
    EXPECT_NEAR(stick->rotation().EulerAngles().z, angle, 1e-3f);
    int left = 0;
    // The pour starts right of the straw, so a particle more than 0.6 to its left must have got
    // past it.
    for (Vector2 p : scene.Particles()) left += p.x < shape.StrawPoint.x - 0.6f ? 1 : 0;
    EXPECT_GT(left, 5) << "the liquid spreads under and past the straw";
}

}  // namespace
}  // namespace templates_test

// Every glass of the catalogue holds what is poured into it: no particle ends below its floor,
// inside its walls or outside it, with the liquid stepping as the game steps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/templates/GlassColliders.h"
#include "content/templates/GlassPicture.h"
#include "tests/content/templates/TemplateSceneSupport.h"

namespace templates_test {
namespace {

using engine::Vector2;

float HalfWidthAt(const std::vector<Vector2>& inside, float y) {
    if (y <= inside.front().y) return inside.front().x;
    for (size_t i = 1; i < inside.size(); ++i) {
        if (y <= inside[i].y) {
            float t = (y - inside[i - 1].y) / (inside[i].y - inside[i - 1].y);
            return inside[i - 1].x + (inside[i].x - inside[i - 1].x) * t;
        }
    }
    return inside.back().x;
}

class GlassHoldsLiquid : public ::testing::TestWithParam<const char*> {};

TEST_P(GlassHoldsLiquid, APourUpToItsCapacityStaysInsideWithoutLeaks) {
    TemplateScene scene;
    engine::GameObject& glass = scene.Place(GetParam(), {0, 0});
    const content::templates::GlassShape& shape = TemplateScene::Shape(glass);
    ASSERT_GE(shape.Capacity, 40) << "room for a drink of a few liquids";
    // Two valves above the rim, as a recipe of two liquids pours.
    const float spout = shape.RimY + 2;
    const int each = shape.Capacity / 2;
    scene.Pour(each, {-shape.RimHalfWidth * 0.4f, spout});
    scene.Pour(each, {shape.RimHalfWidth * 0.4f, spout});
    scene.rt.advance(10.0, 1.0 / 60);

    const std::vector<Vector2> particles = scene.Particles();
    ASSERT_EQ(particles.size(), static_cast<size_t>(2 * each)) << "every drop was poured";
    // A particle's centre stays a radius from the walls; a little slack for the pressure push.
    const float slack = 0.1f;
    int outside = 0;
    float top = -1e9f;
    for (Vector2 p : particles) {
        top = std::max(top, p.y);
        const bool aboveFloor = p.y > shape.Inside.front().y;
        const bool betweenWalls = std::abs(p.x) < HalfWidthAt(shape.Inside, p.y) + slack;
        const bool belowRim = p.y < shape.RimY;
        if (!(aboveFloor && betweenWalls && belowRim)) ++outside;
    }
    EXPECT_EQ(outside, 0) << GetParam() << ": particles left the glass";
    EXPECT_LT(top, shape.RimY - 0.5f) << GetParam() << ": the pool nearly overflows";
}

INSTANTIATE_TEST_SUITE_P(EveryGlass, GlassHoldsLiquid,
                         ::testing::Values("tumbler", "wine_glass", "cocktail_glass", "beer_mug",
                                           "tiki_cup", "bathtub"));

TEST(GlassWallPieces, AreConvexQuadsAtLeastTheColliderThicknessAcross) {
    for (const std::string& name : content::templates::GlassShapeNames()) {
        auto profile = *content::templates::FindGlassProfile(name);
        const auto pieces = content::templates::GlassWallPieces(profile);
        ASSERT_EQ(pieces.size(), 1 + 2 * (profile.inner.size() - 1)) << name;
        for (const auto& piece : pieces) {
            ASSERT_EQ(piece.size(), 4u);
            // Convex: every corner turns the same way.
            int sign = 0;
            for (size_t i = 0; i < 4; ++i) {
                Vector2 a = piece[i], b = piece[(i + 1) % 4], c = piece[(i + 2) % 4];
                float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
                int s = cross > 0 ? 1 : -1;
                if (sign == 0) sign = s;
                EXPECT_EQ(s, sign) << name;
            }
            // The inner edge (corners 0 and 3 of a wall quad) is a full thickness from the outer.
            if (&piece == &pieces.front()) continue;
            Vector2 inner = (piece[0] + piece[3]) * 0.5f;
            Vector2 outer = (piece[1] + piece[2]) * 0.5f;
            EXPECT_GE((outer - inner).Magnitude(),
                      content::templates::kGlassColliderThickness * 0.98f)
                << name;
        }
    }
}

// The picture sits on the glass's origin: its walls are drawn where the colliders hold the liquid,
// and the middle of the inside stays clear enough to see the liquid.
TEST(GlassPictures, WallsAreDrawnAtTheWallsAndTheInsideIsSeeThrough) {
    for (const std::string& name : content::templates::GlassShapeNames()) {
        const auto profile = *content::templates::FindGlassProfile(name);
        const auto pictures = content::templates::DrawGlass(profile, 40);
        const engine::PixelBuffer& front = pictures.front;
        auto alphaAt = [&](Vector2 m) {
            const int x = static_cast<int>(pictures.pivot.x * front.width + m.x * 40);
            const int y =
                static_cast<int>(front.height - pictures.pivot.y * front.height - m.y * 40);
            return static_cast<int>(front.Pixel(x, y)[3]);
        };
        const float mid = (profile.FloorY() + profile.RimY()) * 0.5f;
        const float wall = profile.HalfWidthAt(mid) + profile.wall * 0.5f;
        EXPECT_GT(alphaAt({wall, mid}), 80) << name << ": the right wall";
        EXPECT_GT(alphaAt({-wall, mid}), 80) << name << ": the left wall";
        EXPECT_LT(alphaAt({0.3f, mid}), 100) << name << ": the middle of the inside";
        EXPECT_EQ(alphaAt({profile.HalfWidthAt(mid) + profile.wall + 0.4f, mid}), 0)
            << name << ": beside the glass";
    }
}

}  // namespace
}  // namespace templates_test

// The pressure between particles of one crowd: it pairs every close neighbour exactly once,
// conserves momentum, leaves a falling stream alone and spreads a heap.
#include "liquid/LiquidPressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace liquid_test {
namespace {

using engine::Vector2;
using liquid::LiquidPressure;

constexpr float kDiameter = 0.86f;
constexpr float kStep = 0.02f;
constexpr float kGravity = 9.81f;

/// A hexagonal block of particles, `columns` wide and `rows` high, `spacing` apart, at rest.
std::vector<Vector2> Block(int columns, int rows, Vector2 origin, float spacing = kDiameter) {
    std::vector<Vector2> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            out.push_back(origin + Vector2{(c + 0.5f * (r % 2)) * spacing, r * spacing * 0.866f});
    return out;
}

/// The same pressure by comparing every pair, without the grid.
std::vector<Vector2> BruteForce(const liquid::PressureSettings& s, const std::vector<Vector2>& p,
                                std::vector<Vector2> v) {
    const float reach = s.reach * kDiameter;
    const size_t n = p.size();
    std::vector<float> rho(n), calm(n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            float r = Vector2::Distance(p[i], p[j]);
            if (i == j || r >= reach) continue;
            rho[i] += (1 - r / reach) * (1 - r / reach);
        }
        float lo = s.calmSpeed * kDiameter, hi = s.fastSpeed * kDiameter;
        calm[i] = std::clamp((hi - v[i].Magnitude()) / (hi - lo), 0.0f, 1.0f);
    }
    std::vector<Vector2> kick(n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            Vector2 d = p[j] - p[i];
            float r = d.Magnitude();
            if (r >= reach || r < 1e-6f) continue;
            float w = 1 - r / reach;
            Vector2 dir = d / r;
            float pressure = std::max(
                0.0f, 0.5f * s.stiffness * kGravity * (rho[i] + rho[j] - 2 * s.restDensity));
            float push = kStep * pressure * w;
            float approach = Vector2::Dot(v[i] - v[j], dir);
            if (approach > 0) push += s.viscosity * w * approach;
            Vector2 k = dir * (0.5f * std::min(calm[i], calm[j]) * push);
            kick[i] -= k;
            kick[j] += k;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        v[i] += Vector2::ClampMagnitude(kick[i], s.maxKick * kDiameter / kStep);
        v[i] *= 1 / (1 + s.poolDrag * calm[i] * kStep);
    }
    return v;
}

TEST(LiquidPressure, MatchesComparingEveryPairAlsoWhereCellsShareABucket) {
    // A pool alone gets a bucket per cell; far-apart groups make the cells' rectangle too large
    // for that, and distinct cells land in one hash bucket. Negative coordinates cross the
    // cells' zero line.
    for (const bool farGroups : {false, true}) {
        std::vector<Vector2> p = Block(9, 5, {-4.1f, -2.3f});
        if (farGroups) {
            for (Vector2 q : Block(3, 3, {250.3f, -900.7f})) p.push_back(q);
            for (Vector2 q : Block(2, 2, {-7000.f, 31.f})) p.push_back(q);
        }
        std::vector<Vector2> v(p.size());
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = {0.3f * std::sin(static_cast<float>(i)),
                    -0.2f * std::cos(1.7f * static_cast<float>(i))};
        LiquidPressure pressure;
        std::vector<Vector2> grid = v;
        pressure.Relax(p, grid, kDiameter, kGravity, kStep);
        std::vector<Vector2> reference = BruteForce(pressure.settings, p, v);
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(grid[i].x, reference[i].x, 1e-4f)
                << "far groups " << farGroups << ", particle " << i;
            EXPECT_NEAR(grid[i].y, reference[i].y, 1e-4f)
                << "far groups " << farGroups << ", particle " << i;
        }
    }
}

TEST(LiquidPressure, ConservesTheCrowdsMomentum) {
    std::vector<Vector2> p = Block(12, 6, {0, 0});
    std::vector<Vector2> v(p.size());
    Vector2 before;
    for (size_t i = 0; i < p.size(); ++i) {
        const float f = static_cast<float>(i);
        p[i] += Vector2{0.08f * std::sin(3.1f * f), 0.08f * std::cos(1.3f * f)};
        v[i] = {0.5f + 0.4f * std::sin(f), -1 + 0.4f * std::cos(2.3f * f)};
        before += v[i];
    }
    LiquidPressure pressure;
    pressure.settings.poolDrag = 0;  // drag alone takes momentum away, on purpose
    // So does the slide down the surface's slope: it stands in for the walls holding the pool.
    pressure.settings.surfaceSlide = 0;
    pressure.Relax(p, v, kDiameter, kGravity, kStep);
    Vector2 after;
    for (Vector2 q : v) after += q;
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
}

TEST(LiquidPressure, PushesASqueezedCrowdApartButLeavesAFallingOneAlone) {
    // The same squeezed block twice: one at rest, one falling as fast as a pour.
    std::vector<Vector2> p = Block(4, 4, {0, 0}, 0.7f * kDiameter);
    const size_t half = p.size();
    for (Vector2 q : Block(4, 4, {40, 0}, 0.7f * kDiameter)) p.push_back(q);
    const Vector2 falling{0, -30};
    std::vector<Vector2> v(p.size());
    for (size_t i = half; i < p.size(); ++i) v[i] = falling;
    LiquidPressure pressure;
    pressure.Relax(p, v, kDiameter, kGravity, kStep);
    EXPECT_LT(v[0].x, 0) << "the bottom row's left end";
    EXPECT_GT(v[3].x, 0) << "the bottom row's right end";
    EXPECT_GT(v[half - 1].y, 0) << "the top row";
    for (size_t i = half; i < p.size(); ++i) EXPECT_EQ(v[i], falling) << "particle " << i;
}

TEST(LiquidPressure, IgnoresParticlesBeyondItsReachAndDegenerateInput) {
    LiquidPressure pressure;
    pressure.settings.poolDrag = 0;
    std::vector<Vector2> p{{0, 0}, {pressure.settings.reach * kDiameter * 1.01f, 0}};
    std::vector<Vector2> v{{1, 0}, {-1, 0}};
    pressure.Relax(p, v, kDiameter, kGravity, kStep);
    EXPECT_EQ(v[0], Vector2(1, 0));
    EXPECT_EQ(v[1], Vector2(-1, 0));
    // A zero diameter or step, or particles on one spot, change nothing and divide by nothing.
    std::vector<Vector2> same{{1, 1}, {1, 1}};
    std::vector<Vector2> still{{0, 0}, {0, 0}};
    pressure.Relax(same, still, 0, kGravity, kStep);
    pressure.Relax(same, still, kDiameter, kGravity, 0);
    pressure.Relax(same, still, kDiameter, kGravity, kStep);
    EXPECT_EQ(still[0], Vector2(0, 0));
    EXPECT_EQ(still[1], Vector2(0, 0));
    // Pressure is weight: without gravity a squeezed crowd keeps its shape.
    std::vector<Vector2> squeezed = Block(4, 4, {0, 0}, 0.7f * kDiameter);
    std::vector<Vector2> resting(squeezed.size());
    pressure.Relax(squeezed, resting, kDiameter, 0, kStep);
    for (Vector2 q : resting) EXPECT_EQ(q, Vector2(0, 0));
}

/// Only the surface's terms: no pressure, viscosity or drag.
LiquidPressure SurfaceOnly() {
    LiquidPressure pressure;
    pressure.settings.stiffness = 0;
    pressure.settings.viscosity = 0;
    pressure.settings.poolDrag = 0;
    return pressure;
}

TEST(SurfaceLevelling, PullsAParticleStandingAboveTheSurfaceDownAndTheTopLayerBesideItUp) {
    // The top row of a block, one more particle resting in the hollow above its middle.
    std::vector<Vector2> p = Block(9, 3, {0, 0});
    const size_t top = p.size() - 5;  // the top row's middle
    p.push_back(p[top] + Vector2{0.5f * kDiameter, 0.866f * kDiameter});
    const size_t perched = p.size() - 1;
    std::vector<Vector2> v(p.size());
    LiquidPressure pressure = SurfaceOnly();
    pressure.Relax(p, v, kDiameter, kGravity, kStep);
    EXPECT_LT(v[perched].y, 0);
    EXPECT_GT(v[top - 1].y, 0) << "the top row, left of the perch";
    EXPECT_GT(v[top + 2].y, 0) << "the top row, right of the perch";
    EXPECT_EQ(v[top].y, 0) << "covered by the perched particle: not at the surface";
    EXPECT_EQ(v[0], Vector2(0, 0)) << "the bottom row";
}

TEST(SurfaceLevelling, LeavesAFlatFilmAloneAndSlidesASlopingSurfaceDownhill) {
    struct Case {
        const char* name;
        Vector2 gravity;
        float rise;          // the film's height gained per unit of x
        float expectedSide;  // sign of the kick along x; 0 for none
    };
    for (const Case& c : {Case{"flat", {0, -kGravity}, 0, 0},
                          Case{"rising to the right", {0, -kGravity}, 0.15f, -1},
                          Case{"falling to the right", {0, -kGravity}, -0.15f, 1},
                          Case{"upside down, rising to the right", {0, kGravity}, 0.15f, 1}}) {
        std::vector<Vector2> p;
        for (int i = 0; i < 8; ++i) {
            const float x = static_cast<float>(i) * kDiameter;
            p.push_back({x, c.rise * x});
        }
        std::vector<Vector2> v(p.size());
        LiquidPressure pressure = SurfaceOnly();
        pressure.settings.surfaceLevelling = 0;
        pressure.Relax(p, v, kDiameter, c.gravity, kStep);
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(v[i].y, 0) << c.name << ", particle " << i;
            if (c.expectedSide == 0)
                EXPECT_EQ(v[i].x, 0) << c.name << ", particle " << i;
            else
                EXPECT_GT(v[i].x * c.expectedSide, 0) << c.name << ", particle " << i;
        }
        // On an even slope the pull finds no bump: a film at rest stays as it is.
        pressure.settings.surfaceLevelling = 32;
        pressure.settings.surfaceSlide = 0;
        std::vector<Vector2> still(p.size());
        pressure.Relax(p, still, kDiameter, c.gravity, kStep);
        // Away from the ends, which have neighbours on one side only.
        for (size_t i = 2; i + 2 < p.size(); ++i)
            EXPECT_NEAR(still[i].y, 0, 1e-4f) << c.name << ", particle " << i;
    }
}

}  // namespace
}  // namespace liquid_test

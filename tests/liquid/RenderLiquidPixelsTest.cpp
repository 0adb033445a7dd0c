// What a player sees of the liquid, read back from a headless screen: a pour is one stream, a
// pool is flat, clean inside and sharp at its edge, in every look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/liquid/LiquidTestSupport.h"
#include "tests/liquid/RenderFluidSupport.h"

namespace liquid_render_test {
namespace {

using engine::PixelBuffer;

/// Sum of absolute channel differences, 0..765.
int Difference(std::array<uint8_t, 4> p, Color c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return std::abs(p[0] - b(c.r)) + std::abs(p[1] - b(c.g)) + std::abs(p[2] - b(c.b));
}

class LiquidPixels : public ::testing::Test {
protected:
    const Color kBackground{0.92f, 0.9f, 0.86f, 1};

    void Open(int width, int height, float viewSize, int sampleSize) {
        width_ = width;
        height_ = height;
        headless_ = std::make_unique<engine::EglHeadless>(width, height, true);
        if (!headless_->IsAvailable()) GTEST_SKIP() << headless_->FailureReason();
        device_ = std::make_unique<engine::GlesDevice>([this] { return headless_->Screen(); });
        runtime_ = std::make_unique<engine::testing::TestRuntime>();
        engine::RenderSystem::Install(*device_,
                                      std::string(MIXSIP_SOURCE_DIR) + "/content/shaders");
        rig_ = FluidRig::Build(viewSize, sampleSize, kBackground);
    }
    void TearDown() override {
        runtime_.reset();
        device_.reset();
        headless_.reset();
    }

    PixelBuffer Screenshot() {
        device_->SetRenderTarget(nullptr);
        return device_->ReadPixels();
    }
    std::pair<int, int> Pixel(Vector3 world) const {
        Vector3 s = rig_.main->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y)};
    }
    bool IsLiquid(const PixelBuffer& image, int x, int y) const {
        return Difference(image.Pixel(x, y), kBackground) > 60;
    }

    /// An open glass of inner width `inner` whose floor's top is at `floorY`; walls 0.8 thick.
    static void Glass(float inner, float floorY) {
        auto box = [](const char* name, Vector2 centre, Vector2 size) {
            GameObject& o = GameObject::Create(name);
            o.transform().SetPosition({centre.x, centre.y, 0});
            o.AddComponent<engine::BoxCollider2D>()->SetSize(size);
        };
        box("Floor", {0, floorY - 0.4f}, {inner + 1.6f, 0.8f});
        box("Left", {-inner / 2 - 0.4f, floorY + 6}, {0.8f, 12});
        box("Right", {inner / 2 + 0.4f, floorY + 6}, {0.8f, 12});
    }

    /// A valve with the default particle template and the spawner's defaults, unless changed.
    liquid::Hydrell_Spawner& Valve(Vector2 at, Color fill) {
        GameObject& o = GameObject::Create("Valve");
        o.transform().SetPosition({at.x, at.y, 0});
        auto& s = *o.AddComponent<liquid::Hydrell_Spawner>();
        s.DropObject = &liquid::ParticleTemplate();
        s.DropCount = 300;
        s.LifeTime = 0;
        s.SimulateOnAwake = false;
        s.FillColor = fill;
        s.StrokeColor = fill;
        s.WaterMaterial = rig_.material;
        return s;
    }

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<engine::EglHeadless> headless_;
    std::unique_ptr<engine::GlesDevice> device_;
    std::unique_ptr<engine::testing::TestRuntime> runtime_;
    FluidRig rig_;
};

struct PourCase {
    const char* name;
    float speed;
    float delay;
};

class PouringStream : public LiquidPixels, public ::testing::WithParamInterface<PourCase> {};

TEST_P(PouringStream, EveryPixelFromTheSpoutDownToThePoolIsLiquid) {
    // 20 pixels per unit; the particle layer at 128 texels is stretched about 1.4 times.
    Open(180, 320, 8, 128);
    const float floorY = -6.5f;
    Glass(9, floorY);
    liquid::Hydrell_Spawner& valve = Valve({0, 6}, {0.1f, 0.45f, 1, 1});
    valve.Speed = GetParam().speed;
    valve.DelayBetweenParticles = GetParam().delay;
    valve.Spawn();
    runtime_->advance(2.5, 1.0 / 60);
    PixelBuffer image = Screenshot();

    auto [x, top] = Pixel({0, 6 - 0.4f, 0});
    auto [unused, bottom] = Pixel({0, floorY + 0.3f, 0});
    std::vector<int> gaps;
    for (int y = top; y <= bottom; ++y)
        if (!IsLiquid(image, x, y)) gaps.push_back(y);
    EXPECT_TRUE(gaps.empty()) << gaps.size() << " rows of the stream's centre line are not liquid, "
                              << "the first at row " << gaps.front() << " (spout " << top
                              << ", floor " << bottom << ")";
}

INSTANTIATE_TEST_SUITE_P(Pours, PouringStream,
                         ::testing::Values(PourCase{"SpawnerDefaults", 20, 0.05f},
                                           PourCase{"LiquidLab", 6, 0.06f}),
                         [](const auto& pour) { return std::string(pour.param.name); });

/// Rows from the top of the screen where the liquid begins, per column across the glass.
std::vector<int> SurfaceRows(int x0, int x1, int yTop, int yBottom,
                             const std::function<bool(int, int)>& liquid) {
    std::vector<int> rows;
    for (int x = x0; x <= x1; ++x) {
        int row = yBottom;
        for (int y = yTop; y <= yBottom; ++y) {
            if (liquid(x, y)) {
                row = y;
                break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

/// Pours 60 particles from a spout at `spoutX` into a 9-unit glass, as LiquidLab pours them, and
/// measures the surface's span in rows at rest and two seconds after a one-second tilt.
class FlatSurface : public LiquidPixels {
protected:
    struct Spans {
        int settled;
        int afterTilt;
    };

    Spans PourAndMeasure(float spoutX) {
        Open(180, 320, 8, 128);
        if (IsSkipped()) return {0, 0};
        const float floorY = -6.5f;
        const float inner = 9;
        Glass(inner, floorY);
        liquid_test::PourLikeLiquidLab(Valve({spoutX, 4}, {0.1f, 0.45f, 1, 1}), 60);
        runtime_->advance(9.0, 1.0 / 60);

        auto span = [&] {
            PixelBuffer image = Screenshot();
            // Away from the walls by two particles: the liquid's rounded corner meets them there.
            auto [x0, yTop] = Pixel({-inner / 2 + 1.7f, 5, 0});
            auto [x1, yBottom] = Pixel({inner / 2 - 1.7f, floorY, 0});
            auto rows = SurfaceRows(x0, x1, yTop, yBottom,
                                    [&](int x, int y) { return IsLiquid(image, x, y); });
            auto [low, high] = std::minmax_element(rows.begin(), rows.end());
            return *high - *low;
        };
        Spans spans{};
        spans.settled = span();
        engine::PhysicsWorld::Get().SetGravity({5, -8.5f});
        runtime_->advance(1.0, 1.0 / 60);
        engine::PhysicsWorld::Get().SetGravity({0, -9.81f});
        runtime_->advance(2.0, 1.0 / 60);
        spans.afterTilt = span();
        return spans;
    }
};

// A few pixels: a fifth of a particle's diameter at 20 pixels per unit.
TEST_F(FlatSurface, SettledLiquidIsFlatAcrossTheGlassAlsoTwoSecondsAfterATilt) {
    const Spans spans = PourAndMeasure(-2);
    EXPECT_LE(spans.settled, 4) << "settled";
    EXPECT_LE(spans.afterTilt, 4) << "two seconds after the tilt";
}

class FlatFromAnySpout : public FlatSurface, public ::testing::WithParamInterface<float> {};

// One pour is a chaotic draw (moving the spout by a tenth of a unit could double the span), so
// the pool at rest is judged after pours from other spouts too.
TEST_P(FlatFromAnySpout, SettledLiquidIsFlatAcrossTheGlass) {
    EXPECT_LE(PourAndMeasure(GetParam()).settled, 4) << "spout at x = " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Spouts, FlatFromAnySpout,
                         ::testing::Values(-2.8f, -2.73f, -2.5f, -2.43f, -2.35f, -2.28f, -2.2f,
                                           -2.13f, -2.05f, -1.98f, -1.93f, -1.9f, -1.83f, -1.75f,
                                           -1.68f, -1.6f, -1.53f, -1.45f, -1.38f, -1.3f, -1.23f,
                                           -1.15f, -1.08f, -1.0f, -0.93f, -0.7f, -0.63f),
                         [](const auto& spout) { return "Spout" + std::to_string(spout.index); });

class SettledPool : public LiquidPixels, public ::testing::WithParamInterface<liquid::EnumTypes> {};

TEST_P(SettledPool, EveryPixelInsideHasOneColourWithoutSpeckles) {
    Open(180, 320, 8, 128);
    engine::PhysicsWorld::Get().SetGravity({0, 0});
    const Color fill{0.95f, 0.55f, 0.1f, 1};
    liquid::Hydrell_Spawner& pool = rig_.Pool("pool", {0, -2}, {8 * 0.86f + 0.1f, 6 * 0.86f + 0.1f},
                                              fill, {1.0f, 0.9f, 0.6f, 1}, GetParam());
    runtime_->advance(0.6, 1.0 / 60);
    PixelBuffer image = Screenshot();

    // One and a half particles in from every side: beyond any edge, rim or highlight.
    auto [x0, y0] = Pixel({-3.44f + 1.3f, -2 + 2.58f - 1.3f, 0});
    auto [x1, y1] = Pixel({3.44f - 1.3f, -2 - 2.58f + 1.3f, 0});
    auto [cx, cy] = Pixel({0, -2, 0});
    const auto centre = image.Pixel(cx, cy);
    const bool refracting = GetParam() == liquid::EnumTypes::Refracting ||
                            GetParam() == liquid::EnumTypes::Refract_Glossy;
    // A refracting liquid shows the (plain) background through it, so its colour is its own.
    const Color expected =
        refracting ? Color{centre[0] / 255.0f, centre[1] / 255.0f, centre[2] / 255.0f, 1} : fill;
    int worst = 0;
    std::pair<int, int> where{0, 0};
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int d = Difference(image.Pixel(x, y), expected);
            if (d > worst) {
                worst = d;
                where = {x, y};
            }
        }
    }
    EXPECT_LE(worst, 30) << "pixel (" << where.first << ", " << where.second << ") is " << worst
                         << " away from the liquid's colour";
    EXPECT_LE(Difference(centre, fill), refracting ? 200 : 30);
    (void)pool;
}

INSTANTIATE_TEST_SUITE_P(Looks, SettledPool,
                         ::testing::Values(liquid::EnumTypes::Regular,
                                           liquid::EnumTypes::Refracting, liquid::EnumTypes::Toon,
                                           liquid::EnumTypes::Glossy,
                                           liquid::EnumTypes::Refract_Glossy));

TEST_F(LiquidPixels, EdgeTurnsFromLiquidToBackgroundWithinTwoScreenPixels) {
    // 45 pixels per unit on a 128-texel layer: each texel covers about three screen pixels.
    Open(360, 640, 7.1f, 128);
    engine::PhysicsWorld::Get().SetGravity({0, 0});
    const Color fill{0.1f, 0.45f, 1, 1};
    rig_.Pool("pool", {0, -2}, {6 * 0.86f + 0.1f, 4 * 0.86f + 0.1f}, fill, fill);
    runtime_->advance(0.6, 1.0 / 60);
    PixelBuffer image = Screenshot();

    const int full =
        Difference(image.Pixel(Pixel({0, -2, 0}).first, Pixel({0, -2, 0}).second), kBackground);
    ASSERT_GT(full, 300);
    // Up each column over the top of the pool: the rows neither liquid (90 %) nor background
    // (10 %) are the edge's blur.
    auto [x0, yTop] = Pixel({-1.5f, 2, 0});
    auto [x1, yBottom] = Pixel({1.5f, -2, 0});
    int widest = 0;
    for (int x = x0; x <= x1; x += 3) {
        int blurred = 0;
        for (int y = yTop; y <= yBottom; ++y) {
            int d = Difference(image.Pixel(x, y), kBackground);
            if (d > full / 10 && d < full * 9 / 10) ++blurred;
            if (d >= full * 9 / 10) break;
        }
        widest = std::max(widest, blurred);
    }
    EXPECT_LE(widest, 2) << "the edge is blurred over " << widest << " pixels";
}

}  // namespace
}  // namespace liquid_render_test

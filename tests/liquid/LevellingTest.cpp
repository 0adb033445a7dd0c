// A pool poured into a glass levels like a liquid: its top particles end up at one height
// across the glass, at rest and soon after a tilt, and none leaves the glass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/liquid/LiquidTestSupport.h"

namespace liquid_test {
namespace {

using engine::Vector2;

constexpr float kInner = 9;
constexpr float kFloor = -6.5f;

/// The same 60 particles from one valve, or from two (two liquids in one glass).
struct Pour {
    const char* name;
    std::vector<float> valvesAt;
};

class Levelling : public ::testing::TestWithParam<Pour> {
protected:
    LiquidScene scene;
    std::vector<liquid::Hydrell_Spawner*> valves;

    void PourIntoGlass() {
        auto box = [](const char* name, Vector2 centre, Vector2 size) {
            engine::GameObject& o = engine::GameObject::Create(name);
            o.transform().SetPosition({centre.x, centre.y, 0});
            o.AddComponent<engine::BoxCollider2D>()->SetSize(size);
        };
        box("Floor", {0, kFloor - 0.4f}, {kInner + 1.6f, 0.8f});
        box("Left", {-kInner / 2 - 0.4f, kFloor + 6}, {0.8f, 12});
        box("Right", {kInner / 2 + 0.4f, kFloor + 6}, {0.8f, 12});
        for (float x : GetParam().valvesAt) {
            liquid::Hydrell_Spawner& valve = scene.MakeSpawner("valve", {x, 4});
            PourLikeLiquidLab(valve, 60 / static_cast<int>(GetParam().valvesAt.size()));
            valves.push_back(&valve);
        }
        scene.rt.advance(9.0, 1.0 / 60);
    }

    std::vector<Vector2> Particles() {
        std::vector<Vector2> out;
        for (liquid::Hydrell_Spawner* valve : valves) {
            for (int i = 0; i < valve->DropCount; ++i) {
                liquid::MetaballParticleClass* p = valve->ParticleAt(i);
                if (p != nullptr && p->Active()) out.push_back(LiquidScene::Body(*p).position());
            }
        }
        return out;
    }

    /// Highest minus lowest column top, in diameters, over columns one diameter wide across
    /// the glass away from its walls.
    float SurfaceSpread() {
        const float d = 2 * valves[0]->ColliderSize * valves[0]->size;
        const float x0 = -kInner / 2 + 1.7f;
        const int columns = static_cast<int>((kInner - 3.4f) / d);
        std::vector<float> top(static_cast<size_t>(columns), kFloor);
        for (Vector2 p : Particles()) {
            int c = static_cast<int>(std::floor((p.x - x0) / d));
            if (c >= 0 && c < columns)
                top[static_cast<size_t>(c)] = std::max(top[static_cast<size_t>(c)], p.y);
        }
        auto [low, high] = std::minmax_element(top.begin(), top.end());
        return (*high - *low) / d;
    }

    int OutsideTheGlass() {
        int n = 0;
        for (Vector2 p : Particles())
            if (p.y < kFloor || std::abs(p.x) > kInner / 2) ++n;
        return n;
    }
};

// Equal frictionless disks alone settle into terraces (0.9 to 1.5 diameters between the highest
// and the lowest column here) and keep a tilt's slope (0.8 to 1.8).
TEST_P(Levelling, TopParticlesEndNearOneHeightAtRestAndTwoSecondsAfterATilt) {
    PourIntoGlass();
    const float settled = SurfaceSpread();
    engine::PhysicsWorld::Get().SetGravity({5, -8.5f});
    scene.rt.advance(1.0, 1.0 / 60);
    EXPECT_EQ(OutsideTheGlass(), 0) << "during the tilt";
    engine::PhysicsWorld::Get().SetGravity({0, -9.81f});
    scene.rt.advance(2.0, 1.0 / 60);
    const float afterTilt = SurfaceSpread();
    EXPECT_LE(settled, 0.2f);
    EXPECT_LE(afterTilt, 0.2f);
    EXPECT_EQ(OutsideTheGlass(), 0);
    EXPECT_EQ(static_cast<int>(Particles().size()), 60);
}

INSTANTIATE_TEST_SUITE_P(Pours, Levelling,
                         ::testing::Values(Pour{"OneValve", {-2}}, Pour{"TwoLiquids", {-2, 2}}),
                         [](const auto& pour) { return std::string(pour.param.name); });

}  // namespace
}  // namespace liquid_test

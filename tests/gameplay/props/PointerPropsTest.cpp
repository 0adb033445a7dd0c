/*
 * Drives the props that follow the pointer: a pourer, a hose and a stirrer. Input is given in
 * world units, turned into screen events by the fixture and seen by the prop on the next frame, so
 * each change of pointer is followed by at least one frame before anything is checked. The button
 * acts as a switch in all three, running the spawner or enabling the collider while it is held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "gameplay/props/DecoratorManager.h"
#include "gameplay/props/MouseColliderController.h"
#include "gameplay/props/TransformToMouseDirection.h"
#include "tests/gameplay/props/PropTestSupport.h"

namespace gameplay::proptest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Exact on purpose: the tests ask whether a colour was left untouched or taken whole from a list.
bool SameColor(Color a, Color b) {
    return std::tie(a.r, a.g, a.b, a.a) == std::tie(b.r, b.g, b.b, b.a);
}

TEST_F(PropTest, DecoratorPoursWhileHeldAndChangesColourOnRelease) {
    liquid::Hydrell_Spawner& paint = Spawner("Paint", {0, 5});
    auto& pourer = *rt.Create("Pourer").AddComponent<DecoratorManager>();
    pourer.Spawner = paint;
    const std::vector<Color> colors = {{1, 0, 0.5f, 1}, {0.2f, 0.9f, 0.3f, 1}};
    pourer._colors = colors;
    const Color authored = paint.FillColor;
    Frames(3);
    EXPECT_FALSE(paint.IsSpawning);

    Press(0, {2, 2});
    Frames(20);
    EXPECT_TRUE(paint.IsSpawning);
    EXPECT_GT(Live(paint), 0);
    EXPECT_TRUE(SameColor(paint.FillColor, authored)) << "the colour changes only on release";
    Lift(0, {2, 2});
    rt.frame();
    EXPECT_FALSE(paint.IsSpawning);
    // Which of the two comes up is left to the prop, so either is accepted.
    EXPECT_TRUE(SameColor(paint.FillColor, colors[0]) || SameColor(paint.FillColor, colors[1]));
}

// A full press and release with an empty colour list: the release has nothing to choose from and
// must leave the fill colour as it was.
TEST_F(PropTest, DecoratorWithoutColoursKeepsItsColour) {
    liquid::Hydrell_Spawner& paint = Spawner("Paint");
    rt.Create("Pourer").AddComponent<DecoratorManager>()->Spawner = paint;
    const Color authored = paint.FillColor;
    Press(0, {0, 0});
    Frames(3);
    Lift(0, {0, 0});
    Frames(2);
    EXPECT_TRUE(SameColor(paint.FillColor, authored));
}

// The aim runs from the pointer to the hose, and its length times 3 is limited to 7..25. Pointer
// (0, -3) gives 9 and (0, 5) gives 15, while (1, 0) gives 3, raised to 7, and (-9, 0) gives 27,
// cut to 25.
TEST_F(PropTest, HosePointsAwayFromThePointerWithClampedSpeed) {
    GameObject& hose = rt.Create("Hose");
    hose.transform().SetPosition({0, 0, 0});
    liquid::Hydrell_Spawner& spray = *hose.AddComponent<liquid::Hydrell_Spawner>();
    spray.DropObject = &liquid::ParticleTemplate();
    spray.SimulateOnAwake = false;
    auto& aim = *hose.AddComponent<TransformToMouseDirection>();
    struct Case {
        Vector2 pointer;
        float speed;
    };
    // Pointer below: sprays up; the length is 3 units times 3, within 7..25.
    for (const Case& c : {Case{{0, -3}, 9}, Case{{1, 0}, 7}, Case{{-9, 0}, 25}, Case{{0, 5}, 15}}) {
        PointerTo(c.pointer);
        rt.frame();
        const engine::Vector3 up = hose.transform().up();
        const float length = std::hypot(c.pointer.x, c.pointer.y);
        EXPECT_NEAR(up.x, -c.pointer.x / length, 1e-3f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(up.y, -c.pointer.y / length, 1e-3f);
        // Unlike the hose's up vector, dir keeps its full length.
        EXPECT_NEAR(aim.dir.x, -c.pointer.x, 1e-3f);
        EXPECT_FLOAT_EQ(aim.dir.z, 0);
        EXPECT_NEAR(spray.Speed, c.speed, 1e-3f);
    }
    // w2 was never assigned, so the component has found the spawner on its own object.
    EXPECT_EQ(aim.w2.Get(), &spray) << "its own spawner";
    EXPECT_FALSE(spray.IsSpawning);
    Press(0, {0, -3});
    Frames(10);
    EXPECT_TRUE(spray.IsSpawning);
    EXPECT_GT(Live(spray), 0);
    Lift(0, {0, -3});
    rt.frame();
    EXPECT_FALSE(spray.IsSpawning);

    // The pointer right on the nozzle keeps the last aim.
    const engine::Vector3 before = hose.transform().up();
    PointerTo({0, 0});
    rt.frame();
    EXPECT_NEAR(hose.transform().up().y, before.y, 1e-4f);
    // With no distance there is no direction to turn to, but the speed is still worked out: 0
    // times 3, raised to the minimum of 7.
    EXPECT_NEAR(spray.Speed, 7, 1e-4f);
}

TEST_F(PropTest, StirrerFollowsTheHeldPointerAndOtherwiseStopsColliding) {
    GameObject& stirrer = rt.Create("Stirrer");
    stirrer.transform().SetPosition({5, 5, 3});
    auto circle = stirrer.AddComponent<engine::CircleCollider2D>();
    stirrer.AddComponent<MouseColliderController>();
    rt.frame();
    EXPECT_FALSE(circle->enabled());
    Press(0, {-2, 3});
    rt.frame();
    EXPECT_TRUE(circle->enabled());
    PointerTo({4, -1});
    rt.frame();
    const engine::Vector3 at = stirrer.transform().position();
    // The view is 20 units across 1000 pixels, so one pixel covers 0.02 units, which is the
    // tolerance allowed here.
    EXPECT_NEAR(at.x, 4, 0.02f);
    EXPECT_NEAR(at.y, -1, 0.02f);
    // The stirrer started at z 3, so following the pointer also brings it into the plane of the
    // liquid.
    EXPECT_FLOAT_EQ(at.z, 0);
    Lift(0, {4, -1});
    rt.frame();
    EXPECT_FALSE(circle->enabled());
}

}  // namespace
}  // namespace gameplay::proptest

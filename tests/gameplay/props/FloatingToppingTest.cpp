/*
 * Places a round topping in or above a column of static trigger drops and checks how its lift,
 * gravity scale and speed change over time. Liquid builds the column, Topping builds the body with
 * fixed tuning values, and each test then advances the shared runtime and reads the public state
 * of the component and its body. The cases cover resting on the bottom, floating at the surface,
 * leaving the liquid and turning the device over. Input and gravity are set in SetUp before any
 * topping exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestRuntime.h"
#include "gameplay/props/FloatingTopping.h"

namespace gameplay {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;

constexpr float kLiquidTop = 3;

/// A glass bottom at y = 0, a column of liquid drops up to y = 3 on the liquid layer and the
/// device held upright.
class FloatingToppingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InputSystem::Install().SetAcceleration({0, -1, 0});
        engine::Physics2D::SetGravity({0, -9.8f});
        GameObject& floor = rt.Create("GlassBottom");
        floor.transform().SetPosition({0, -0.5f, 0});
        // A box 1 high centred at y = -0.5 has its top face at y = 0, the level that the test
        // heights count from.
        floor.AddComponent<engine::BoxCollider2D>()->SetSize({20, 1});
    }

    /// Drops as static triggers: the probes see them, the topping passes through them.
    void Liquid(float centre = 0) {
        // Rows start at 0.2 and rise by 0.4. With radius 0.18 each drop is 0.36 wide, which leaves
        // gaps of 0.04 between neighbours.
        for (float y = 0.2f; y < kLiquidTop; y += 0.4f) {
            for (float x : {centre - 0.4f, centre, centre + 0.4f}) {
                GameObject& drop = rt.Create("Drop");
                drop.layer = engine::LayerMask::NameToLayer("Water");
                drop.transform().SetPosition({x, y, 0});
                auto circle = drop.AddComponent<engine::CircleCollider2D>();
                circle->SetRadius(0.18f);
                circle->SetIsTrigger(true);
            }
        }
    }

    FloatingTopping& Topping(Vector2 at, float gravityScale = 1) {
        GameObject& o = rt.Create("Cherry");
        o.transform().SetPosition({at.x, at.y, 0});
        // The scale is set before any frame runs; a later test passes 0.7 here and expects the
        // same value back once the topping leaves the liquid.
        o.AddComponent<Rigidbody2D>()->SetGravityScale(gravityScale);
        // With radius 0.3, a topping placed at y = 0.3 just touches the floor, which is why the
        // tests of the bottom start there.
        o.AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        auto floating = o.AddComponent<FloatingTopping>();
        floating->WaterLayer = engine::LayerMask::GetMask({"Water"});
        floating->RaycastDistane = 0.8f;
        floating->force = 8;
        floating->ForceAccel = 4;
        return *floating;
    }

    static Rigidbody2D& Body(FloatingTopping& t) {
        return *t.gameObject().GetComponent<Rigidbody2D>();
    }
    static float Height(FloatingTopping& t) { return t.transform().position().y; }

    engine::testing::TestRuntime rt;
};

TEST_F(FloatingToppingTest, OnTheBottomUnderLiquidItBuildsLiftUntilItRisesThenBobsAtTheSurface) {
    Liquid();
    FloatingTopping& cherry = Topping({0, 0.3f});
    rt.advance(1);
    // At gravity scale 0.5 a body of mass 1 weighs 4.9, so a lift a little above 3 is not yet
    // enough to raise it.
    EXPECT_NEAR(Height(cherry), 0.3f, 0.05f) << "the lift is still below its weight";
    EXPECT_GT(cherry.tmpForce, 3);
    EXPECT_FLOAT_EQ(Body(cherry).gravityScale(), 0.5f);
    EXPECT_FALSE(cherry.hadGoToDeep);

    ASSERT_TRUE(rt.RunUntil([&] { return Height(cherry) > kLiquidTop; }, 600));
    EXPECT_TRUE(cherry.hadGoToDeep);
    // Both extremes start from the height at which it broke the surface and widen over 600 frames,
    // so one brief dip or jump is enough to fail the bounds of 2 and 5.
    float lowest = Height(cherry);
    float highest = lowest;
    for (int i = 0; i < 600; ++i) {
        rt.frame();
        lowest = std::min(lowest, Height(cherry));
        highest = std::max(highest, Height(cherry));
    }
    EXPECT_GT(lowest, kLiquidTop - 1) << "it never sinks back to the bottom";
    EXPECT_LT(highest, kLiquidTop + 2) << "it never flies off";
}

TEST_F(FloatingToppingTest, WithLiquidOnlyBelowOnlyAToppingThatWentDeepIsHeldAtTheSurface) {
    struct Case {
        const char* name;
        bool hadGoToDeep;
        float gravityScale;
        bool held;
    };
    const Case cases[] = {{"never went deep", false, 1.0f, false}, {"went deep", true, 0.1f, true}};
    std::vector<FloatingTopping*> toppings;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Columns stand 4 apart and reach only 0.58 to each side, so neither topping can meet the
        // other's liquid.
        float x = 4.0f * static_cast<float>(i);
        Liquid(x);
        // The centre is at 3.4 and the lower edge at 3.1, so the topping is clear of the liquid
        // while drops still lie within 0.8 below its centre.
        toppings.push_back(&Topping({x, kLiquidTop + 0.4f}));
    }
    // This frame runs before the state is forced, so that start-up work cannot disturb the flag or
    // the velocity set below.
    rt.frame();
    for (size_t i = 0; i < std::size(cases); ++i) {
        toppings[i]->hadGoToDeep = cases[i].hadGoToDeep;
        Body(*toppings[i]).SetVelocity({0, -3});
    }
    rt.advance(0.05);  // at least one physics step
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FLOAT_EQ(Body(*toppings[i]).gravityScale(), cases[i].gravityScale);
        float vy = Body(*toppings[i]).velocity().y;
        if (cases[i].held) {
            // Both bodies start at -3. The held one must have slowed to -1 or less, while the free
            // one must have gained speed from gravity.
            EXPECT_GE(vy, -1.0f) << "its speed is clamped at the surface";
        } else {
            EXPECT_LT(vy, -3.0f) << "it falls as usual";
        }
    }
}

TEST_F(FloatingToppingTest, AboveTheLiquidTheBodyGetsItsOwnGravityScaleBack) {
    Liquid();
    FloatingTopping& cherry = Topping({0, 1}, 0.7f);
    rt.advance(0.2);
    EXPECT_FLOAT_EQ(Body(cherry).gravityScale(), 0.5f);
    // A non-zero lift is planted so that the final zero proves a reset and not a value that was
    // never raised.
    cherry.tmpForce = 2;
    // A height of 20 is far above the liquid top at 3, so nothing is in reach of the 0.8 probe
    // distance.
    cherry.transform().SetPosition({0, 20, 0});
    rt.frame();
    rt.frame();
    EXPECT_FLOAT_EQ(Body(cherry).gravityScale(), 0.7f);
    EXPECT_FLOAT_EQ(cherry.tmpForce, 0);
}

TEST_F(FloatingToppingTest, TurnedTopEdgeDownTheRulesStandStill) {
    Liquid();
    FloatingTopping& cherry = Topping({0, 0.3f});
    // A positive y turns the pull towards the top edge. It is set before any time passes, so no
    // lift can build first; in the upright case the same placement gains more than 3 in one
    // second.
    engine::InputSystem::Current()->SetAcceleration({0.2f, 0.5f, 0});
    rt.advance(1);
    EXPECT_FLOAT_EQ(cherry.tmpForce, 0);
    EXPECT_FLOAT_EQ(Body(cherry).gravityScale(), 1);
}

}  // namespace
}  // namespace gameplay

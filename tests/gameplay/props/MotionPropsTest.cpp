/*
 * Checks the props that move on their own: a swinging paddle, a tipping bucket, conveyor plates
 * and objects anchored to the view's edges. Each test builds its objects, runs a known number of
 * frames or physics steps and compares angles or positions with values worked out from the
 * starting state. Bodies are kinematic where gravity must not disturb the result. Tests that
 * depend on physics use Steps(), which ties frames to physics steps, while the others use plain
 * frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/props/Mover.h"
#include "gameplay/props/Rotation.h"
#include "gameplay/props/SetPosition.h"
#include "gameplay/props/SimpleRotation.h"
#include "tests/gameplay/props/PropTestSupport.h"

namespace gameplay::proptest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody2D;

class MotionPropsTest : public PropTest {
protected:
    /// One frame, one physics step.
    void Steps(int n) {
        // Making each frame as long as the fixed step keeps the two counts equal, so an expected
        // angle can be written as a number of steps times the step size.
        for (int i = 0; i < n; ++i) rt.frame(engine::Time::fixedDeltaTime());
    }
};

// From 120 the angle climbs by 2 to 136 and then 138, the first value above 137, where it turns.
// On the way down 110 is not yet past the limit, so it turns at 108. A full sweep takes 15 frames,
// so 120 frames cover several turns.
TEST_F(MotionPropsTest, RotationSwingsBetween110And137Degrees) {
    GameObject& paddle = rt.Create("Paddle");
    paddle.transform().SetLocalEulerAngles({0, 0, 120});
    auto& swing = *paddle.AddComponent<Rotation>();
    swing.amount = 2;
    // Both start far outside the swing, so the first sample replaces them.
    float lowest = 1000;
    float highest = -1000;
    std::vector<float> path;
    for (int i = 0; i < 120; ++i) {
        rt.frame();
        const float z = paddle.transform().localEulerAngles().z;
        path.push_back(z);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_FLOAT_EQ(path[0], 122) << "the first frame already moves";
    EXPECT_NEAR(highest, 138, 1e-3f) << "the turn comes after passing 137";
    EXPECT_NEAR(lowest, 108, 1e-3f) << "and after passing 110";
    // Turning must not cost a frame or shorten a step: 136, 138, 136 still differs by 2 each time.
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_NEAR(std::abs(path[i] - path[i - 1]), 2, 1e-3f) << i;
}

// Follows one full cycle through the component's public state: wise turns negative at the top, and
// canRotate clears once the bucket is back.
TEST_F(MotionPropsTest, SimpleRotationWaitsTipsPausesAtTheTopAndReturnsToRest) {
    GameObject& bucket = rt.Create("Bucket");
    auto body = bucket.AddComponent<Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    bucket.AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    auto& tip = *bucket.AddComponent<SimpleRotation>();
    Steps(5);
    EXPECT_FLOAT_EQ(tip.angle, 0) << "nothing before StartRotation";

    tip.StartRotation();
    Steps(tip.deadFrames + 1);
    EXPECT_FLOAT_EQ(tip.angle, 0) << "the dead frames come first";
    Steps(40);
    EXPECT_NEAR(tip.angle, 40 * SimpleRotation::kStep, 1e-3f);
    // The body trails the component's angle by one step, hence 39 rather than 40.
    EXPECT_NEAR(body->rotation(), 39 * SimpleRotation::kStep, 0.2f);

    ASSERT_TRUE(rt.RunUntil([&] { return tip.wise < 0; }, 400, engine::Time::fixedDeltaTime()));
    // Taken from the run, because the last step may carry the angle beyond kTop.
    const float top = tip.angle;
    EXPECT_GE(top, SimpleRotation::kTop);
    Steps(tip.deadFrames + 1);
    EXPECT_FLOAT_EQ(tip.angle, top) << "a pause at the top";
    ASSERT_TRUE(rt.RunUntil([&] { return !tip.canRotate; }, 400, engine::Time::fixedDeltaTime()));
    EXPECT_LE(tip.angle, 0.0f);
    EXPECT_GT(tip.wise, 0) << "ready to tip again";
    EXPECT_NEAR(body->rotation(), 0, 1.0f);
    // The angle may end slightly below zero, so the test holds on to the value reached and checks
    // that it stays there without another StartRotation().
    const float rest = tip.angle;
    Steps(10);
    EXPECT_FLOAT_EQ(tip.angle, rest);
}

// The first plate is 0.01 short of -10 and wraps almost at once, while those at 0 and 5 are too
// far away to wrap within 11 steps.
TEST_F(MotionPropsTest, MoverSlidesPlatesLeftAndWrapsThemWithTheTriggerArmed) {
    engine::Physics2D::SetGravity({0, 0});
    auto& mover = *rt.Create("Conveyor").AddComponent<Mover>();
    std::vector<GameObject*> plates;
    std::vector<engine::Collider2D*> triggers;
    for (float x : {-9.99f, 0.0f, 5.0f}) {
        GameObject& plate = rt.Create("Plate");
        plate.transform().SetPosition({x, 1, 0});
        plate.AddComponent<Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        GameObject& trigger = GameObject::Create(Mover::kTriggerChild, plate);
        auto box = trigger.AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        // Starts disabled, so an enabled trigger later shows that wrapping armed it.
        box->SetEnabled(false);
        triggers.push_back(box.Get());
        plates.push_back(&plate);
        mover.Plates.push_back(plate);
    }
    mover.Plates.push_back({});  // a plate that is gone is skipped
    Steps(1);
    EXPECT_NEAR(plates[1]->GetComponent<Rigidbody2D>()->velocity().x, -1.8f, 1e-4f);
    Steps(10);
    const float dt = engine::Time::fixedDeltaTime();
    // Eleven steps have run but ten are counted; the tolerance takes up whether the first one
    // already moved the plate.
    EXPECT_NEAR(plates[1]->transform().position().x, -1.8f * dt * 10, 0.05f);
    // Compared with 10 rather than 11, because the plate goes on sliding left after the wrap.
    EXPECT_GT(plates[0]->transform().position().x, 10.0f) << "past -10 it starts over at 11";
    EXPECT_TRUE(triggers[0]->enabled());
    EXPECT_FALSE(triggers[1]->enabled());
    EXPECT_NEAR(plates[1]->transform().position().y, 1, 1e-4f);
}

TEST_F(MotionPropsTest, SetPositionAnchorsJustOutsideTheViewEdges) {
    // Replaces the square screen of the set-up. With unequal half sizes, 20 across and 10 up,
    // mixing up the axes would show.
    engine::Screen::SetSize(2000, 1000);
    struct Case {
        float side;
        float ySide;
        engine::Vector2 at;
    };
    // Orthographic size 10 on a 2:1 screen: the view is 40 wide and 20 tall.
    for (const Case& c :
         {Case{1, 0, {20.5f, 0}}, Case{-1, 1, {-20.5f, 10.5f}}, Case{0, -1, {0, -10.5f}}}) {
        GameObject& o = rt.Create("Anchored");
        o.transform().SetPosition({3, 3, 2});
        auto& anchor = *o.AddComponent<SetPosition>();
        anchor.side = c.side;
        anchor.Yside = c.ySide;
        rt.frame();
        const auto p = o.transform().position();
        EXPECT_NEAR(p.x, c.at.x, 1e-3f);
        EXPECT_NEAR(p.y, c.at.y, 1e-3f);
        EXPECT_FLOAT_EQ(p.z, 2) << "z is kept";
    }
}

TEST_F(MotionPropsTest, SetPositionUsesItsOwnCameraAndStaysPutWithoutAny) {
    GameObject& side = rt.Create("SideCamera");
    auto other = side.AddComponent<engine::Camera>();
    other->orthographicSize = 4;
    GameObject& o = rt.Create("Anchored");
    auto& anchor = *o.AddComponent<SetPosition>();
    anchor.Camera = other;
    anchor.Yside = 1;
    rt.frame();
    // Half height 4 plus 0.5. The main camera, with size 10, would have given 10.5.
    EXPECT_NEAR(o.transform().position().y, 4.5f, 1e-3f);

    // The side camera stays active but is not assigned to the new object, so it must not be picked
    // up as a substitute.
    camera->gameObject().SetActive(false);
    engine::LogCapture log;
    GameObject& lost = rt.Create("Lost");
    lost.transform().SetPosition({1, 2, 0});
    lost.AddComponent<SetPosition>()->side = 1;
    rt.frame();
    EXPECT_TRUE(log.Contains("SetPosition"));
    EXPECT_NEAR(lost.transform().position().x, 1, 1e-4f);
}

}  // namespace
}  // namespace gameplay::proptest

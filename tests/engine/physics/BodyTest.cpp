/*
 * Checks how 2D bodies and colliders behave when the physics world is stepped frame by frame. Each
 * test starts its own TestRuntime, sets up objects, mostly through MakeBall and MakeWall, adjusts
 * the world, body or collider, and then advances time before comparing positions, velocities or
 * log text. Results that pass through the solver are compared with a tolerance. The namespace
 * engine::testing is written out because GoogleTest's own testing namespace is visible here too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/testing/TestRuntime.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::MakeBall;
using physics_test::MakeWall;

namespace {

// Step length in seconds, so advancing by 0.5 takes 25 steps.
constexpr double kStep = 0.02;

TEST(PhysicsBody, WorldIsAddedOnFirstUseAndItsGravityCanChangeAtRunTime) {
    engine::testing::TestRuntime rt;
    // Find() only looks, whereas Get() is used below to reach the settings. The ball alone must be
    // enough to bring the world into being.
    EXPECT_EQ(PhysicsWorld::Find(), nullptr);
    GameObject& ball = MakeBall("ball", {0, 0});
    ASSERT_NE(PhysicsWorld::Find(), nullptr);
    PhysicsWorld::Get().SetGravity({0, 0});
    rt.advance(0.5, kStep);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 0);
    PhysicsWorld::Get().SetGravity({0, 10});
    rt.advance(0.5, kStep);
    // Half a second at 10 units per second squared gives about 0.5 * 10 * 0.25 = 1.25 units
    // upwards, well clear of the limit.
    EXPECT_GT(ball.transform().position().y, 0.5f);
}

TEST(PhysicsBody, FallingBallComesToRestOnAStaticBoxAndItsTransformFollows) {
    engine::testing::TestRuntime rt;
    GameObject& ball = MakeBall("ball", {0, 3});
    MakeWall("ground", {0, -0.5f}, {10, 1});
    rt.advance(3, kStep);
    // The wall is 1 high and centred at -0.5, so its top lies at 0 and a ball of radius 0.5 rests
    // with its centre at 0.5.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().y, 0, 0.05f);
}

TEST(PhysicsBody, DragScalesVelocityEachStep) {
    engine::testing::TestRuntime rt;
    PhysicsWorld::Get().SetGravity({0, 0});
    auto& rb = *MakeBall("ball", {0, 0}).GetComponent<Rigidbody2D>();
    rb.SetDrag(2);
    rb.SetVelocity({10, 0});
    rt.frame(kStep);
    // Drag divides the velocity by 1 + drag * step: 10 / (1 + 2 * 0.02) is about 9.615 after one
    // frame.
    EXPECT_NEAR(rb.velocity().x, 10 / (1 + 2 * kStep), 1e-4);
}

TEST(PhysicsBody, GravityScaleAndManualMassAreApplied) {
    engine::testing::TestRuntime rt;
    auto& light = *MakeBall("light", {0, 0}).GetComponent<Rigidbody2D>();
    auto& floating = *MakeBall("floating", {5, 0}).GetComponent<Rigidbody2D>();
    floating.SetGravityScale(0);
    EXPECT_NEAR(light.mass(), 3.14159f * 0.25f, 1e-3);  // area of the circle at density 1
    // Automatic mass is turned off first, so that the value set next is not derived from the
    // collider's area.
    light.SetUseAutoMass(false);
    light.SetMass(7);
    EXPECT_FLOAT_EQ(light.mass(), 7);
    rt.advance(0.2, kStep);
    EXPECT_LT(light.position().y, -0.1f);
    EXPECT_FLOAT_EQ(floating.position().y, 0);
}

TEST(PhysicsBody, FrozenAxesAndRotationStayPut) {
    engine::testing::TestRuntime rt;
    // The sideways pull gives the frozen axis something to resist: unconstrained, x would reach
    // about 0.5 * 3 * 0.25 = 0.375. The free y axis shows that the body is still being simulated.
    PhysicsWorld::Get().SetGravity({3, -9.81f});
    auto& rb = *MakeBall("ball", {0, 0}).GetComponent<Rigidbody2D>();
    rb.SetConstraints(FreezePositionX | FreezeRotation);
    // At 90 degrees per second the ball would turn 45 degrees in this test if its rotation were
    // not frozen.
    rb.SetAngularVelocity(90);
    rt.advance(0.5, kStep);
    EXPECT_FLOAT_EQ(rb.position().x, 0);
    EXPECT_LT(rb.position().y, -0.5f);
    EXPECT_FLOAT_EQ(rb.rotation(), 0);
}

TEST(PhysicsBody, ATransformThatDoesNotFollowRotationKeepsItsAngleUntilToldAgain) {
    engine::testing::TestRuntime rt;
    PhysicsWorld::Get().SetGravity({0, 0});
    GameObject& holder = GameObject::Create("holder");
    // The offset parent exposes a mix-up of world and local positions. The ball should reach 1 +
    // 0.5 = 1.5 in the world, while writing that value as a local position would give 2.5.
    holder.transform().SetPosition({1, 0, 0});
    GameObject& ball = MakeBall("ball", {1, 0});
    ball.transform().SetParent(&holder.transform());
    auto& rb = *ball.GetComponent<Rigidbody2D>();
    rb.SetTransformFollowsRotation(false);
    rb.SetAngularVelocity(90);
    rb.SetVelocity({1, 0});
    rt.advance(0.5, kStep);
    EXPECT_NEAR(rb.rotation(), 45, 1);
    EXPECT_EQ(ball.transform().rotation(), Quaternion::identity());
    EXPECT_NEAR(ball.transform().position().x, 1.5f, 1e-3);  // the position still follows
    rb.SetTransformFollowsRotation(true);
    // A single step must bring over the whole angle the body has gathered, not just the part
    // turned since following was switched on.
    rt.advance(kStep, kStep);
    EXPECT_NEAR(ball.transform().eulerAngles().z, rb.rotation(), 1e-2);
}

TEST(PhysicsBody, MovingTheTransformTeleportsTheBody) {
    engine::testing::TestRuntime rt;
    GameObject& ball = MakeBall("ball", {0, 0});
    rt.frame(kStep);
    ball.transform().SetPosition({4, 4, 0});
    rt.frame(kStep);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->position().x, 4, 1e-4);
    // Looser than the check on x, because gravity still pulls on the ball during the frame after
    // the move.
    EXPECT_NEAR(ball.transform().position().y, 4, 0.05f);
}

TEST(PhysicsBody, ForcesAndImpulsesAccelerate) {
    engine::testing::TestRuntime rt;
    PhysicsWorld::Get().SetGravity({0, 0});
    auto& rb = *MakeBall("ball", {0, 0}).GetComponent<Rigidbody2D>();
    rb.SetUseAutoMass(false);
    rb.SetMass(2);
    rb.AddForce({4, 0}, ForceMode2D::Impulse);
    rt.frame(kStep);
    // An impulse changes velocity by impulse / mass whatever the step length, here 4 / 2 = 2.
    EXPECT_NEAR(rb.velocity().x, 2, 1e-4);
    rb.AddTorque(1);
    rt.frame(kStep);
    EXPECT_GT(rb.angularVelocity(), 0);
}

TEST(PhysicsCollider, FollowsItsObjectsScale) {
    engine::testing::TestRuntime rt;
    GameObject& ball = MakeBall("ball", {0, 3});
    // Doubling the scale turns the radius of 0.5 into 1, so the ball rests at 1.0 and its bounds
    // are 2 wide.
    ball.transform().SetLocalScale({2, 2, 1});
    MakeWall("ground", {0, -0.5f}, {10, 1});
    rt.advance(3, kStep);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
    auto b = ball.GetComponent<CircleCollider2D>()->bounds();
    EXPECT_NEAR(b.size().x, 2, 1e-4);
}

TEST(PhysicsCollider, ConcavePolygonHoldsABallOnEachArm) {
    engine::testing::TestRuntime rt;
    GameObject& cup = GameObject::Create("cup");
    // A U shape: the ball dropped into it lands on the floor, between the arms.
    cup.AddComponent<PolygonCollider2D>()->SetPoints(
        {{-2, 0}, {2, 0}, {2, 3}, {1.5f, 3}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 3}, {-2, 3}});
    // The cup's floor has its top at 0.5, so a ball of radius 0.4 settles at 0.9. If the outline
    // were filled in to its convex hull, the ball would stop at 3.4, level with the rims.
    GameObject& ball = MakeBall("ball", {0, 4}, 0.4f);
    // The right arm spans x from 1.5 to 2 and ends at y = 3. Dropped over its middle, this ball of
    // radius 0.2 rests at 3.2.
    GameObject& onArm = MakeBall("arm", {1.75f, 5}, 0.2f);
    rt.advance(3, kStep);
    EXPECT_NEAR(ball.transform().position().y, 0.9f, 0.05f);
    EXPECT_NEAR(onArm.transform().position().y, 3.2f, 0.05f);
}

TEST(PhysicsCollider, DegenerateShapesAreLeftOutWithAWarning) {
    engine::testing::TestRuntime rt;
    LogCapture log;
    GameObject& flat = GameObject::Create("flat");
    // Three points on one line enclose no area, so there is nothing to build a solid shape from.
    flat.AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    GameObject& tiny = GameObject::Create("tiny");
    tiny.AddComponent<BoxCollider2D>()->SetSize({0, 0});
    rt.advance(0.1, kStep);
    EXPECT_TRUE(log.Contains("too small to simulate"));
    EXPECT_FALSE(tiny.GetComponent<BoxCollider2D>()->IsSimulated());
}

TEST(PhysicsCollider, DisabledOrInactiveCollidersLeaveTheSimulation) {
    engine::testing::TestRuntime rt;
    GameObject& ball = MakeBall("ball", {0, 3});
    GameObject& ground = MakeWall("ground", {0, -0.5f}, {10, 1});
    ground.GetComponent<BoxCollider2D>()->SetEnabled(false);
    rt.advance(1, kStep);
    // With the ground's collider disabled, the ball passes the height of 0.5 at which it would
    // otherwise have come to rest.
    EXPECT_LT(ball.transform().position().y, 0);
    ball.SetActive(false);
    float y = ball.transform().position().y;
    rt.advance(0.5, kStep);
    EXPECT_FLOAT_EQ(ball.transform().position().y, y);
    // Moved while inactive, so the body has to pick up the new position when the ball is activated
    // again.
    ball.transform().SetPosition({0, 3, 0});
    ground.GetComponent<BoxCollider2D>()->SetEnabled(true);
    ball.SetActive(true);
    rt.advance(3, kStep);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsCollider, ACopiedBodyIsSimulatedOnItsOwn) {
    engine::testing::TestRuntime rt;
    PhysicsWorld::Get().SetGravity({0, 0});
    GameObject& ball = MakeBall("ball", {0, 0});
    // The copy starts at the same place as the original and is moved before the first step, so the
    // two do not collide.
    GameObject& copy = *Instantiate(ball);
    copy.transform().SetPosition({5, 0, 0});
    copy.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    rt.advance(1, kStep);
    // Only the copy was given a velocity. If both objects shared one body, the original would have
    // moved as well.
    EXPECT_FLOAT_EQ(ball.transform().position().x, 0);
    EXPECT_NEAR(copy.transform().position().x, 6, 0.05f);
}

}  // namespace

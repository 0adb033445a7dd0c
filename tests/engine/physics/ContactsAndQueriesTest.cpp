/*
 * Runs small 2D scenes through the physics engine and checks what components hear about contacts
 * and triggers, how layers switch collisions off, and what the spatial queries return. A test
 * creates its TestRuntime before any object, places balls and walls with the shared helpers, then
 * moves time on: advance for seconds of motion, or a single frame where a query just needs the
 * colliders in the world. Contact tests then read the logs of ContactProbe components, while query
 * tests hand over a fixed array of references and compare the returned count with the scene's
 * geometry.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/TestRuntime.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physics_test::ContactProbe;
using physics_test::MakeBall;
using physics_test::MakeWall;

namespace {

// Simulated seconds per frame: advance(1.5, kStep) is about 75 frames.
constexpr double kStep = 0.02;

TEST(PhysicsContacts, CollisionBeginReachesBothObjectsWithPointsAndTheOtherCollider) {
    engine::testing::TestRuntime rt;
    GameObject& ball = MakeBall("ball", {0, 1});
    GameObject& ground = MakeWall("ground", {0, -0.5f}, {10, 1});
    auto& ballProbe = *ball.AddComponent<ContactProbe>();
    auto& groundProbe = *ground.AddComponent<ContactProbe>();
    // The ground's top is at -0.5 + 1/2 = 0 and the ball's lowest point at 1 - 0.5 = 0.5, so the
    // ball has half a unit to fall and plenty of time to come to rest.
    rt.advance(1.5, kStep);
    // Exactly one entry: a ball that stays on the ground must not report the same contact again on
    // later frames. It is an ASSERT because the next line indexes the vector.
    ASSERT_EQ(ballProbe.collisions.size(), 1u);
    const Collision2D& c = ballProbe.collisions[0];
    // A Collision2D describes the other party, so what the ball receives names the ground and the
    // ground's collider.
    EXPECT_EQ(c.gameObject(), &ground);
    EXPECT_EQ(c.collider.Get(), ground.GetComponent<BoxCollider2D>());
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3);  // from the ground towards the ball
    ASSERT_EQ(groundProbe.log.size(), 1u);
    EXPECT_EQ(groundProbe.log[0], "enter:ball");
    // The same contact seen from the other side: the normal is flipped and now points from the
    // ball down to the ground.
    EXPECT_NEAR(groundProbe.collisions[0].contacts[0].normal.y, -1, 1e-3);
}

TEST(PhysicsContacts, AHandlerMayDestroyObjectsDuringDelivery) {
    engine::testing::TestRuntime rt;
    GameObject& ball = MakeBall("ball", {0, 1});
    MakeWall("ground", {0, -0.5f}, {10, 1});
    // A Ref can be asked afterwards whether its object still exists; the plain reference would
    // dangle once the ball is destroyed.
    Ref<GameObject> ref(ball);
    // The probe calls DestroyImmediate from inside its enter callback, so the engine loses one
    // side of the contact while it is still delivering it.
    ball.AddComponent<ContactProbe>()->destroySelfOnCollision = true;
    rt.advance(1.5, kStep);
    EXPECT_FALSE(ref);
}

TEST(PhysicsContacts, CallbackLayersChooseWhichSideHearsAContactAndNobodyHearingItDropsIt) {
    constexpr uint32_t kAll = 0xFFFFFFFFu;
    const int water = LayerMask::NameToLayer("Water");
    // One row gives the layer mask each collider listens to and which of the two probes should
    // then get an enter.
    struct Case {
        uint32_t ballHears;
        uint32_t groundHears;
        bool ballEnters;
        bool groundEnters;
    };
    // A mask is compared with the layer of the other object. In the third row the ball hears
    // nothing, while the ground's mask holds the ball's layer, so only the ground logs an enter.
    const Case cases[] = {
        {kAll, kAll, true, true},   {kAll, 0, true, false}, {0, 1u << water, false, true},
        {0, 1u << 0, false, false},  // the ground only listens to the default layer
        {0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ballHears << " / " << c.groundHears);
        // A new runtime for each row keeps the ball and ground of the previous row out of the
        // scene.
        engine::testing::TestRuntime rt;
        GameObject& ball = MakeBall("ball", {0, 1});
        // The ball leaves the ground's layer so that the row listening to layer 0 alone misses it.
        ball.layer = water;
        GameObject& ground = MakeWall("ground", {0, -0.5f}, {10, 1});
        ball.GetComponent<CircleCollider2D>()->SetCallbackLayers(c.ballHears);
        ground.GetComponent<BoxCollider2D>()->SetCallbackLayers(c.groundHears);
        auto& ballProbe = *ball.AddComponent<ContactProbe>();
        auto& groundProbe = *ground.AddComponent<ContactProbe>();
        rt.advance(1.5, kStep);
        EXPECT_EQ(ballProbe.log, c.ballEnters ? std::vector<std::string>{"enter:ground"}
                                              : std::vector<std::string>{});
        EXPECT_EQ(groundProbe.log, c.groundEnters ? std::vector<std::string>{"enter:ball"}
                                                  : std::vector<std::string>{});
        EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);  // unheard contacts still push
    }
}

TEST(PhysicsContacts, EachDeliveryCarriesItsOwnContactPoints) {
    engine::testing::TestRuntime rt;
    GameObject& ground = MakeWall("ground", {0, -0.5f}, {20, 1});
    auto& probe = *ground.AddComponent<ContactProbe>();
    // This ball drops 0.5 units and "far" drops 2.5, so "near" lands first and the order of the
    // log is fixed.
    MakeBall("near", {-4, 1});
    MakeBall("far", {5, 3});
    rt.advance(2, kStep);
    ASSERT_EQ(probe.log, (std::vector<std::string>{"enter:near", "enter:far"}));
    ASSERT_GE(probe.collisions[0].contactCount(), 1);
    ASSERT_GE(probe.collisions[1].contactCount(), 1);
    // The balls land nine units apart, so contact points shared between the two deliveries would
    // give a wrong x in one of them.
    EXPECT_NEAR(probe.collisions[0].contacts[0].point.x, -4, 0.05f);
    EXPECT_NEAR(probe.collisions[1].contacts[0].point.x, 5, 0.05f);
    EXPECT_EQ(probe.collisions[1].contacts[0].collider.Get(), probe.collisions[1].collider.Get());
}

TEST(PhysicsContacts, TriggersReportEnterAndExitIncludingDeactivationInside) {
    engine::testing::TestRuntime rt;
    PhysicsWorld::Get().SetGravity({0, 0});
    // The trigger spans x from 2 to 4. Ball b starts inside it, so its enter comes first; ball a
    // touches the edge when its centre reaches 2 - 0.2 = 1.8, after 0.18 s at 10 units a second.
    GameObject& area = MakeWall("area", {3, 0}, {2, 2});
    area.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto& probe = *area.AddComponent<ContactProbe>();
    GameObject& a = MakeBall("a", {0, 0}, 0.2f);
    a.GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
    GameObject& b = MakeBall("b", {3, 0}, 0.2f);
    b.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    rt.advance(0.2, kStep);
    // After 0.2 s both balls are inside. Deactivating b must produce its exit although it never
    // moved out, and it also clears the path of a, which leaves at x = 4.2, about 0.42 s after the
    // start.
    b.SetActive(false);
    rt.advance(0.5, kStep);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"trigger-enter:b", "trigger-enter:a",
                                                   "trigger-exit:b", "trigger-exit:a"}));
    EXPECT_GT(a.transform().position().x, 4);  // a trigger does not stop bodies
}

TEST(PhysicsLayers, IgnoredLayerPairsPassThroughEachOther) {
    engine::testing::TestRuntime rt;
    int water = LayerMask::NameToLayer("Water");
    GameObject& ball = MakeBall("ball", {0, 1});
    ball.layer = water;
    GameObject& ground = MakeWall("ground", {0, -0.5f}, {10, 1});
    Physics2D::IgnoreLayerCollision(water, 0);
    // The pair was set as (water, 0) and is asked for as (0, water): the setting holds in both
    // directions.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, water));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(water) & 1u, 0u);
    rt.advance(1, kStep);
    // The ground reaches from y = -1 to 0 and a supported ball would rest at 0.5, so a centre
    // below -1 means the ball fell through.
    EXPECT_LT(ball.transform().position().y, -1);
    // Only the pair of water and layer 0 is ignored. Moving the live ground to water leaves that
    // pair, and the change must reach its existing collider.
    ground.layer = water;  // same layer collides again
    ball.transform().SetPosition({0, 3, 0});
    // The ball has been falling for a second; without the reset it would start the second drop at
    // that speed.
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    rt.advance(3, kStep);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsQueries, LinecastReturnsTheFirstHitOnTheMaskedLayers) {
    engine::testing::TestRuntime rt;
    GameObject& near = MakeWall("near", {2, 0}, {1, 1});
    near.layer = LayerMask::NameToLayer("UI");
    MakeWall("far", {5, 0}, {1, 1});
    rt.frame(kStep);
    // No mask is given, so the wall on the UI layer counts too. Its left face is at 2 - 0.5 = 1.5,
    // which is both the hit's x and its distance.
    RaycastHit2D any = Physics2D::Linecast({0, 0}, {10, 0});
    ASSERT_TRUE(any);
    EXPECT_EQ(any.collider->gameObject().name, "near");
    EXPECT_NEAR(any.point.x, 1.5f, 1e-3);
    EXPECT_NEAR(any.distance, 1.5f, 1e-3);
    // The mask skips the nearer UI wall, and the ray must go on to the one behind it rather than
    // report a miss.
    RaycastHit2D masked = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask({"Default"}));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked.collider->gameObject().name, "far");
    // This segment ends at x = 1, short of the first face at 1.5; a miss converts to false.
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {1, 0}));
}

TEST(PhysicsQueries, OverlapCircleFillsTheBufferByLayerUpToItsLength) {
    engine::testing::TestRuntime rt;
    PhysicsWorld::Get().SetGravity({0, 0});
    // The centres run from x = 0 to 2 in steps of 0.5 with radius 0.2, so neighbours keep a gap of
    // 0.1 and do not push each other about.
    for (int i = 0; i < 5; ++i) MakeBall("w" + std::to_string(i), {i * 0.5f, 0}, 0.2f).layer = 4;
    MakeBall("other", {0, 0.5f}, 0.2f);
    rt.frame(kStep);
    std::array<Ref<Collider2D>, 3> small;
    // Five balls match, but the result is the number written, limited by the three slots of the
    // buffer.
    EXPECT_EQ(Physics2D::OverlapCircle({1, 0}, 5, small, 1u << 4), 3);
    std::array<Ref<Collider2D>, 10> big;
    int n = Physics2D::OverlapCircle({1, 0}, 5, big, 1u << 4);
    EXPECT_EQ(n, 5);
    for (int i = 0; i < n; ++i) EXPECT_EQ(big[static_cast<size_t>(i)]->gameObject().layer, 4);
    EXPECT_EQ(Physics2D::OverlapCircle({10, 10}, 1, big), 0);
}

TEST(PhysicsQueries, OverlapCircleFindsACircleExactlyWhenTheirRimsMeet) {
    // The circle's centre comes from its body's pose and its offset: a turned body carries an
    // offset circle round with it.
    struct Case {
        const char* name;
        Vector2 body;
        float degrees;
        Vector2 offset;
        float queryX;
        bool found;
    };
    // Both circles have radius 0.5, so they overlap while their centres are less than 1 apart. For
    // "offset turned towards", turning (-0.6, 0) by 90 degrees gives (0, -0.6); added to the body
    // at (0, 0.6) that puts the centre at the origin, 0.95 from the query. Turned by -90 degrees
    // the centre is at (0, 1.2), about 1.53 away.
    const Case cases[] = {
        {"overlapping", {0.75f, 0}, 0, {0, 0}, 0, true},
        {"just overlapping", {0.99f, 0}, 0, {0, 0}, 0, true},
        {"just apart", {1.01f, 0}, 0, {0, 0}, 0, false},
        {"offset towards", {1.5f, 0}, 0, {-0.6f, 0}, 0, true},
        {"offset away", {0.9f, 0}, 0, {0.6f, 0}, 0, false},
        {"offset turned towards", {0, 0.6f}, 90, {-0.6f, 0}, 0.95f, true},
        {"offset turned away", {0, 0.6f}, -90, {-0.6f, 0}, 0.95f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TestRuntime rt;
        PhysicsWorld::Get().SetGravity({0, 0});
        GameObject& ball = MakeBall("ball", c.body, 0.5f);
        ball.transform().SetEulerAngles({0, 0, c.degrees});
        ball.GetComponent<CircleCollider2D>()->SetOffset(c.offset);
        rt.frame(kStep);
        // There are two slots for one ball, so a collider reported twice would show up as a count
        // of 2.
        std::array<Ref<Collider2D>, 2> hits;
        EXPECT_EQ(Physics2D::OverlapCircle({c.queryX, 0}, 0.5f, hits), c.found ? 1 : 0);
    }
}

TEST(PhysicsQueries, OverlapColliderHonoursTheTriggerAndLayerFilter) {
    engine::testing::TestRuntime rt;
    PhysicsWorld::Get().SetGravity({0, 0});
    // The box covers -2 to 2 on both axes: it holds "inside", "sensor" and "water", while
    // "outside" at x = 5 is clear of it.
    GameObject& area = MakeWall("area", {0, 0}, {4, 4});
    MakeBall("inside", {0, 0}, 0.3f);
    MakeBall("outside", {5, 0}, 0.3f);
    GameObject& sensor = MakeBall("sensor", {1, 1}, 0.3f);
    sensor.GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    GameObject& water = MakeBall("water", {-1, -1}, 0.3f);
    water.layer = 4;
    rt.frame(kStep);
    std::array<Ref<Collider2D>, 8> out;
    auto& box = *area.GetComponent<BoxCollider2D>();
    ContactFilter2D solidOnly;
    // A default filter leaves out triggers but no layers: "inside" and "water" count, the sensor
    // does not, and neither does the box itself.
    EXPECT_EQ(Physics2D::OverlapCollider(box, solidOnly, out), 2);
    ContactFilter2D all;
    all.useTriggers = true;
    EXPECT_EQ(Physics2D::OverlapCollider(box, all, out), 3);
    ContactFilter2D waterOnly;
    waterOnly.useTriggers = true;
    // Setting the layer mask narrows the same query to layer 4, where only "water" is.
    waterOnly.SetLayerMask(1u << 4);
    ASSERT_EQ(Physics2D::OverlapCollider(box, waterOnly, out), 1);
    EXPECT_EQ(out[0]->gameObject().name, "water");
    std::array<Ref<Collider2D>, 1> one;
    EXPECT_EQ(Physics2D::OverlapCollider(box, all, one), 1);
}

}  // namespace

/*
 * Checks how particles are emitted, aged, limited, moved and drawn. The first fixture needs no
 * graphics device: it advances a test runtime by fixed steps, or calls Emit and Simulate directly,
 * and reads the particle list. The draw fixture renders one particle through the headless device
 * and inspects its pixel. Tests that count or aim emitted particles turn off playOnAwake where a
 * running emitter would add its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/testing/TestRuntime.h"
#include "tests/engine/graphics/RenderSceneSupport.h"

namespace engine::rendertest {
namespace {

class RenderParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Make(Vector3 at = {}) {
        GameObject& o = rt.Create("particles");
        o.transform().SetPosition(at);
        auto& ps = *o.AddComponent<ParticleSystem>();
        // Far longer than the few seconds a test runs, so particles do not expire unless a test
        // shortens this.
        ps.startLifetime = 100;
        // A fixed seed makes the random shapes and directions the same in each run.
        ps.SetSeed(7);
        return ps;
    }
    engine::testing::TestRuntime rt;
};

TEST_F(RenderParticleSystemTest, EmitsAtItsRateWhilePlayingAndNotAfterStop) {
    ParticleSystem& ps = Make();
    ps.rateOverTime = 30;
    rt.frame(0.0);  // Start: plays on awake
    EXPECT_TRUE(ps.isPlaying());
    rt.advance(2.0, 0.02);
    // 30 per second for 2 s gives 60, with a tolerance of one for rounding at the frame steps.
    EXPECT_NEAR(ps.particleCount(), 60, 1);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    rt.advance(1.0, 0.02);
    EXPECT_NEAR(ps.particleCount(), 60, 1);
    // A plain Stop ends emission but leaves living particles, as the count above shows. Passing
    // true removes them as well.
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderParticleSystemTest, ParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem& ps = Make();
    ps.playOnAwake = false;
    ps.startLifetime = 0.5f;
    rt.frame(0.0);
    ps.Emit(10);
    EXPECT_TRUE(ps.IsAlive());
    // 0.4 s is short of the 0.5 s lifetime; the next 0.2 s brings the age to 0.6 s and past it.
    rt.advance(0.4, 0.02);
    EXPECT_EQ(ps.particleCount(), 10);
    rt.advance(0.2, 0.02);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderParticleSystemTest, NonLoopingPlayEmitsForItsDurationOnly) {
    ParticleSystem& ps = Make();
    ps.looping = false;
    ps.duration = 1;
    ps.rateOverTime = 20;
    rt.frame(0.0);
    rt.advance(3.0, 0.02);
    // Of the 3 s that pass, emission lasts for the duration of 1 s: 20 particles, which the long
    // lifetime keeps in the count.
    EXPECT_NEAR(ps.particleCount(), 20, 1);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(RenderParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    ParticleSystem& ps = Make();
    ps.maxParticles = 5;
    ps.Emit(50);
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(RenderParticleSystemTest, GravityBendsThePathDownwards) {
    ParticleSystem& ps = Make();
    ps.playOnAwake = false;
    ps.shape.type = ParticleShapeType::Point;
    ps.startSpeed = 2;
    ps.gravityModifier = 1;
    ps.Emit(1);
    // 100 steps of 0.01 s make 1 s. Euler steps of this size would miss the exact height by about
    // 9.81 * 0.01 / 2 = 0.049, which the tolerance of 0.06 allows; velocity adds up without such
    // an error.
    for (int i = 0; i < 100; ++i) ps.Simulate(0.01f);
    const Particle& p = ps.particles().front();
    // Launched up at 2 units/s for 1 s under 9.81: y = 2 - 9.81 / 2.
    EXPECT_NEAR(p.position.y, 2 - 9.81f / 2, 0.06f);
    EXPECT_NEAR(p.velocity.y, 2 - 9.81f, 1e-3f);
}

TEST_F(RenderParticleSystemTest, ShapesPlaceAndAimParticlesAroundTheTransformsUpAxis) {
    // An origin away from zero shows that positions come out in world space.
    ParticleSystem& ps = Make({5, 0, 0});
    ps.playOnAwake = false;
    ps.startSpeed = 1;

    ps.shape.type = ParticleShapeType::Cone;
    ps.shape.angle = 30;
    ps.Emit(200);
    for (const Particle& p : ps.particles()) {
        // At speed 1 and at most 30 degrees from the up axis, the upward part is at least cos 30,
        // about 0.866.
        EXPECT_GE(p.velocity.y, std::cos(30 * Mathf::Deg2Rad) - 1e-4f);
        EXPECT_EQ(p.position, (Vector3{5, 0, 0}));
    }

    ps.Clear();
    ps.shape.type = ParticleShapeType::Box;
    ps.shape.boxSize = {2, 4, 0};
    ps.Emit(200);
    float minX = 1e9f, maxX = -1e9f;
    for (const Particle& p : ps.particles()) {
        // Half the box size on each side of the transform: 1 in x around 5, and 2 in y around 0.
        EXPECT_LE(std::fabs(p.position.x - 5), 1.0f);
        EXPECT_LE(std::fabs(p.position.y), 2.0f);
        EXPECT_EQ(p.velocity, (Vector3{0, 1, 0}));
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
    }
    // Guards against particles all landing in one place, which the limits above would accept. 200
    // of them should cover most of the 2-unit width.
    EXPECT_GT(maxX - minX, 1.5f);

    // Turned upside down, the spray points down.
    ps.Clear();
    // Half a turn about z maps the up axis (0, 1, 0) to (0, -1, 0).
    ps.transform().SetEulerAngles({0, 0, 180});
    ps.shape.type = ParticleShapeType::Point;
    ps.Emit(1);
    EXPECT_NEAR(ps.particles().front().velocity.y, -1, 1e-4);
}

class RenderParticleDrawTest : public SceneGpuTest {};

TEST_F(RenderParticleDrawTest, HdrStartColourAddsUpBrighterThanItsComponents) {
    Camera& camera = MakeCamera("cam", 3, Color::black());
    GameObject& o = rt().Create("sparks");
    auto& ps = *o.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.shape.type = ParticleShapeType::Point;
    // Without speed the particle stays at the origin, where the pixel is read.
    ps.startSpeed = 0;
    ps.startSize = 2;
    ps.startColor = {2.0f, 0.25f, 0, 1};
    ps.blendMode = BlendMode::Additive;
    ps.Emit(1);
    rt().frame();
    auto [x, y] = ReadBackPixel(camera.WorldToScreenPoint({0, 0, 0}));
    auto px = Screenshot().Pixel(x, y);
    // Red 2.0 saturates at 255, while green 0.25 added to black gives 0.25 * 255, about 64.
    EXPECT_EQ(px[0], 255);
    EXPECT_NEAR(px[1], 64, 4);
    EXPECT_EQ(renderer().stats().particles, 1);
}

}  // namespace
}  // namespace engine::rendertest

/*
 * Follows particles from a spawner through their life: what the template gives them, how they age,
 * move, shrink, mix colours, freeze, collide and count towards the culling rect. Many tests set a
 * long DelayBetweenParticles so that one particle is out while they measure it. Spawner settings
 * go in before Spawn, while changes to a particle's own colour, velocity or lifetime come after
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include "engine/core/Layers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "liquid/ResizeQuadEffectController.h"
#include "tests/liquid/LiquidTestSupport.h"

using namespace engine;
using namespace liquid;
using liquid_test::LiquidScene;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(ParticleTemplate, CarriesTheLiquidTagLayerAndParts) {
    LiquidScene scene;
    GameObject& t = ParticleTemplate();
    EXPECT_EQ(t.tag, "Metaball_liquid");
    EXPECT_EQ(t.layer, LayerMask::NameToLayer("Water"));
    EXPECT_NE(t.GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_NE(t.GetComponent<TrailRenderer>(), nullptr);
    EXPECT_NE(t.GetComponent<MetaballParticleClass>(), nullptr);
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.Spawn();
    auto* collider = s.ParticleAt(0)->gameObject().GetComponent<CircleCollider2D>();
    EXPECT_NEAR(collider->bounds().size().x / 2, 0.4275f, 1e-4);  // size × ColliderSize
}

TEST(ParticleAgeing, ALimitedLifeEndsInTheFirstFrameAfterItPassesAndMinusOneNeverDoes) {
    LiquidScene scene;
    scene.NoGravity();
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DropCount = 2;
    s.DelayBetweenParticles = 10;
    s.LifeTime = 1;
    s.Spawn();
    MetaballParticleClass& p = *s.ParticleAt(0);
    EXPECT_FLOAT_EQ(p.LifeTime, 1);
    EXPECT_TRUE(scene.rt.RunUntil([&] { return !p.Active(); }, 200));
    EXPECT_GT(p.wakeUpTime + 1, 0);
    // Allows about 1.008 to 1.058 s: the end of life shows only at a frame boundary, so it cannot
    // be expected exactly at 1 s.
    EXPECT_NEAR(scene.rt.time(), 1.0 + 2 * kFrame, 1.5 * kFrame);
    EXPECT_FALSE(p.gameObject().activeSelf());
    // Set before reactivating, so the particle starts its new life without a limit. The 10 s that
    // follow are ten times the life that ended it before.
    p.LifeTime = -1;
    p.SetActive(true);
    scene.rt.advance(10, 0.1);
    EXPECT_TRUE(p.Active());
}

TEST(ParticleMotion, VelocityIsClampedPerAxis) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.SpeedLimiterY = {-2, 2};
    s.SpeedLimiterX = {-1, 1};
    s.DelayBetweenParticles = 10;
    s.Spawn();
    scene.rt.advance(1, kFrame);
    Vector2 v = LiquidScene::Body(*s.ParticleAt(0)).velocity();
    // A second of falling would go well past 2 downwards, so y sits on its limit. Nothing drives x
    // away from 0, and clamping must not move it to a bound.
    EXPECT_FLOAT_EQ(v.y, -2);
    EXPECT_FLOAT_EQ(v.x, 0);
}

TEST(ParticleMotion, ScaleDownShrinksTowardsTheEndSize) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.ScaleDown = true;
    s.LifeTime = 2;
    s.DelayBetweenParticles = 10;
    s.Spawn();
    MetaballParticleClass& p = *s.ParticleAt(0);
    scene.rt.advance(1.5, kFrame);
    Vector3 scale = p.transform().localScale();
    EXPECT_LT(scale.x, 0.44f);
    EXPECT_GT(scale.x, 0);
    EXPECT_FLOAT_EQ(scale.z, 0);
}

// Two blending particles 2 units apart, farther than their diameter of 0.855, so they exchange
// colour without touching.
struct MixScene : LiquidScene {
    Hydrell_Spawner* spawner = nullptr;
    MetaballParticleClass* a = nullptr;
    MetaballParticleClass* b = nullptr;

    explicit MixScene(Color ca, Color cb) {
        NoGravity();
        spawner = &MakeSpawner();
        spawner->Blending = true;
        spawner->DropCount = 2;
        spawner->DelayBetweenParticles = 0;
        spawner->SetupParticles(false);
        spawner->Spawn();
        a = spawner->ParticleAt(0);
        b = spawner->ParticleAt(1);
        // Positions and colours are set after Spawn, because emission places the particle at the
        // spout and gives it the spawner's FillColor.
        a->transform().SetPosition({-1, 0, 0});
        b->transform().SetPosition({1, 0, 0});
        a->SetColor(ca);
        b->SetColor(cb);
    }
    // Equal velocities keep the distance between the two constant, so a test changes only whether
    // they move, not how far apart they are.
    void Move(Vector2 v) {
        Body(*a).SetVelocity(v);
        Body(*b).SetVelocity(v);
    }
};

// Resting liquid draws each particle larger so a pool merges into one body; a pour keeps
// the picture of one drop.
TEST(ParticlePicture, IsLargerAtRestAndItsOwnSizeWhenFast) {
    // Between the two speeds the drawn scale is blended: at 4.5 it is 1.43 − 0.5 × 0.43 = 1.215.
    // With a calm scale of 1 the blend runs from 1 to 1, so speed makes no difference.
    struct Case {
        float diametersPerSecond;
        float calmScale;
        float drawn;
    };
    const Case cases[] = {
        {0, 1.43f, 1.43f},
        {2.9f, 1.43f, 1.43f},
        {4.5f, 1.43f, 1.215f},  // half way from calm (3) to moving (6)
        {6, 1.43f, 1},
        {40, 1.43f, 1},
        {0, 1, 1},  // turned off
    };
    for (const Case& c : cases) {
        LiquidScene scene;
        scene.NoGravity();
        Hydrell_Spawner& s = scene.MakeSpawner();
        s.DelayBetweenParticles = 10;
        // Drag would lower the speed before the frame reads it and shift the cases near a
        // threshold.
        s.LinearDrag = 0;
        s.Spawn();
        MetaballParticleClass& p = *s.ParticleAt(0);
        p.calmPictureScale = c.calmScale;
        const float diameter = 2 * 0.4275f;
        LiquidScene::Body(p).SetVelocity({0, c.diametersPerSecond * diameter});
        scene.rt.frame(kFrame);
        EXPECT_NEAR(p.gameObject().GetComponent<SpriteRenderer>()->pictureScale, c.drawn, 0.01f)
            << c.diametersPerSecond << " diameters a second";
    }
}

TEST(ParticleColour, DifferentColoursConvergeWhileMovingAndStopAtRest) {
    MixScene scene(Color::red(), Color::blue());
    scene.Move({0, 0});
    scene.rt.advance(1, kFrame);
    EXPECT_EQ(scene.a->GetColor(), Color::red());  // at rest nothing mixes
    scene.Move({0.5f, 0});
    scene.rt.advance(1, kFrame);
    Color ca = scene.a->GetColor();
    Color cb = scene.b->GetColor();
    EXPECT_LT(ca.r, 1);
    EXPECT_GT(ca.b, 0);
    EXPECT_GT(cb.r, 0);
    // After a second the colours have moved towards each other but not met or crossed: red stays
    // stronger in the particle that began red.
    EXPECT_LT(cb.r, ca.r);
    scene.Move({0, 0});
    scene.rt.advance(1, kFrame);
    EXPECT_EQ(scene.a->GetColor(), ca);
}

TEST(ParticleColour, EqualColoursNeverChange) {
    Color c{0.2f, 0.4f, 0.6f, 1};
    MixScene scene(c, c);
    // Movement turns mixing on, so this shows that mixing a colour with itself leaves it exactly
    // unchanged, without rounding drift.
    scene.Move({0.5f, 0});
    scene.rt.advance(2, kFrame);
    EXPECT_EQ(scene.a->GetColor(), c);
    EXPECT_EQ(scene.b->GetColor(), c);
}

TEST(ParticleLumps, FrozenDenseParticlesReturnFromThePoolAsOrdinaryOnes) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    // With one drop in the pool, the particle switched off below is the same one that is emitted
    // again.
    s.DropCount = 1;
    s.LifeTime = 0;
    s.DelayBetweenParticles = 0.01f;
    s.AngularDrag = 0.3f;
    s.Spawn();
    scene.rt.advance(0.1, kFrame);
    MetaballParticleClass& p = *s.ParticleAt(0);
    Rigidbody2D& body = LiquidScene::Body(p);
    p.SetColor({0.3f, 0.3f, 0.3f, 0.6f});
    p.SetHighDensity(true);
    p.SetFreeze(true);
    p.removeGlow();
    EXPECT_TRUE(p.GetFreeze());
    EXPECT_FLOAT_EQ(body.angularDrag(), 25);
    Vector3 at = p.transform().position();
    scene.rt.advance(0.5, kFrame);
    EXPECT_NEAR(p.transform().position().y, at.y, 1e-4);
    p.SetActive(false);
    // Constraints, shared material and the freeze flag are reset as soon as the particle is
    // switched off; drag and colour are checked only after the next emission.
    EXPECT_EQ(body.constraints(), None);
    EXPECT_EQ(body.sharedMaterial(), nullptr);
    EXPECT_FALSE(p.GetFreeze());
    EXPECT_TRUE(scene.rt.RunUntil([&] { return p.Active(); }, 30));
    EXPECT_FLOAT_EQ(body.angularDrag(), 0.3f);
    EXPECT_EQ(p.GetColor(), s.FillColor);
    float y = p.transform().position().y;
    scene.rt.advance(0.3, kFrame);
    EXPECT_LT(p.transform().position().y, y - 0.5f);
}

TEST(ParticleCollision, ABeginningContactIsForwardedToTheSpawner) {
    LiquidScene scene;
    scene.MakeFloor();
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DelayBetweenParticles = 10;
    std::vector<std::string> hits;
    s.OnParticleCollisionList.AddListener([&](GameObject* particle, GameObject* other) {
        hits.push_back(particle->tag + ">" + other->name);
    });
    s.Spawn();
    scene.rt.advance(1, kFrame);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0], "Metaball_liquid>floor");
}

TEST(ParticleCollision, AListenerAddedWhileParticlesFallHearsTheirLanding) {
    LiquidScene scene;
    scene.MakeFloor();
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DelayBetweenParticles = 10;
    // Without launch speed the particle is still in the air after 0.2 s: the floor's top is at
    // −2.5, so the particle's centre has to drop to about −2.07 before they touch.
    s.Speed = 0;
    s.Spawn();
    scene.rt.advance(0.2, kFrame);
    std::vector<std::string> hits;
    s.OnParticleCollisionList.AddListener(
        [&](GameObject*, GameObject* other) { hits.push_back(other->name); });
    scene.rt.advance(1, kFrame);
    EXPECT_EQ(hits, std::vector<std::string>{"floor"});
}

/// A part a scene adds to its particles, which hears contacts by itself.
class LandingCounter : public Component {
public:
    int landings = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++landings; }
};

TEST(ParticleCollision, AnExtraPartOnTheParticleHearsContactsWithoutSpawnerListeners) {
    LiquidScene scene;
    // The part goes on the template before the spawner builds its particles from it, so the
    // particle in the pool carries it too.
    ParticleTemplate().AddComponent<LandingCounter>();
    scene.MakeFloor();
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DelayBetweenParticles = 10;
    s.Spawn();
    scene.rt.advance(1, kFrame);
    MetaballParticleClass* p = s.ParticleAt(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetComponent<LandingCounter>()->landings, 1);
}

TEST(ParticleBounds, ARestingParticleReportsWhereItsMovedPoolHolderTookIt) {
    LiquidScene scene;
    scene.NoGravity();
    Hydrell_Spawner& s = scene.MakeSpawner("left", {-3, 1});
    s.DelayBetweenParticles = 10;
    s.Speed = 0;
    s.Spawn();
    scene.rt.advance(1, kFrame);  // long enough for the body to fall asleep
    ResizeQuadEffectController* quad = ResizeQuadEffectController::instance.Get();
    ASSERT_NE(quad, nullptr);
    EXPECT_NEAR(quad->cullingRect.x, -3, 1e-3);
    // Only the holder moves, and it carries the particle from x = −3 by 10 to 7. The body is
    // asleep, so the rect has to follow the transform rather than wait for physics to move it.
    s.ParticlesParent()->transform().SetPosition({10, 0, 0});
    scene.rt.frame(kFrame);
    EXPECT_NEAR(quad->cullingRect.x, 7, 1e-3);
}

TEST(ParticleBounds, VisibleParticlesWidenTheStoredRectWhichOutlivesAnEmptyFrame) {
    LiquidScene scene;
    scene.NoGravity();
    Hydrell_Spawner& s = scene.MakeSpawner("left", {-3, 1});
    s.DelayBetweenParticles = 10;
    s.Speed = 0;
    s.Spawn();
    Hydrell_Spawner& r = scene.MakeSpawner("right", {4, -2});
    r.DelayBetweenParticles = 10;
    r.Speed = 0;
    r.Spawn();
    scene.rt.frame(kFrame);
    scene.rt.frame(kFrame);
    ResizeQuadEffectController* quad = ResizeQuadEffectController::instance.Get();
    ASSERT_NE(quad, nullptr);
    CullingRect rect = quad->cullingRect;
    EXPECT_NEAR(rect.x, -3, 1e-3);
    EXPECT_NEAR(rect.y, -2, 1e-3);
    // Width and height hold the right and top edges rather than extents: particles at (−3, 1) and
    // (4, −2) give 4 and 1, where extents would be 7 and 3.
    EXPECT_NEAR(rect.width, 4, 1e-3);
    EXPECT_NEAR(rect.height, 1, 1e-3);
    // At rest the picture is drawn larger, and the rect makes room for it.
    EXPECT_NEAR(quad->radius, 0.45f * 0.12f * s.ParticleAt(0)->calmPictureScale, 1e-5);
    // Within the spout's sub-millimetre sideways jitter.
    EXPECT_NEAR(quad->p1.x, -3 - quad->radius, 1e-3);
    // Both spawners are emptied, since one visible particle would keep minX finite. The running
    // minimum goes back to infinity while the stored rect keeps its last value.
    s.Restore();
    r.Restore();
    scene.rt.frame(kFrame);
    EXPECT_TRUE(std::isinf(quad->minX));
    EXPECT_NEAR(quad->cullingRect.x, -3, 1e-3);
}

}  // namespace

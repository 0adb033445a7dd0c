/*
 * Checks how a collider becomes a grid of points and how liquid is placed on, or counted against,
 * that shape. The grid tests ask a filler for points directly, and the fill tests let a spawner
 * put pool particles on them. The validation tests pour particles into a target area and watch
 * when the spawner reports it full; the last test compares tagged particles in an area with the
 * filler's point count. Scenes with particles switch gravity off so the liquid stays put, then
 * advance the runtime by hand.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "liquid/ColliderFiller.h"
#include "liquid/ColliderTrigger.h"
#include "tests/liquid/LiquidTestSupport.h"

using namespace engine;
using namespace liquid;
using liquid_test::LiquidScene;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// With radius 0.5 the points stand 1 apart, so a 4×2 box holds 8. A 4×4 bounds gives 16: the
// circle loses four corners, since (1.5, 1.5) lies 2.12 from its centre, and the L loses the four
// points of its missing quadrant. Masking swaps the two lists, so each pair of rows mirrors its
// counts.
struct GridCase {
    const char* name;
    int shape;  // 0 box 4×2, 1 circle r 2, 2 L-shaped polygon in a 4×4 bounds
    bool masked;
    int inside;
    int outside;
};

TEST(FillGrid, PointsInsideAndOutsideEachShape) {
    const GridCase cases[] = {
        {"box", 0, false, 8, 0},        {"masked box", 0, true, 0, 8},
        {"circle", 1, false, 12, 4},    {"masked circle", 1, true, 4, 12},
        {"L polygon", 2, false, 12, 4}, {"masked L polygon", 2, true, 4, 12},
    };
    for (const GridCase& c : cases) {
        LiquidScene scene;
        GameObject& o = GameObject::Create("shape");
        o.transform().SetPosition({10, 5, 0});
        auto& filler = *o.AddComponent<ColliderFiller>();
        filler.radius = 0.5f;
        filler.Masked = c.masked;
        if (c.shape == 0) {
            auto& box = *o.AddComponent<BoxCollider2D>();
            box.SetSize({4, 2});
            filler.collider = box;
        }
        if (c.shape == 1) {
            auto& circle = *o.AddComponent<CircleCollider2D>();
            circle.SetRadius(2);
            filler.collider = circle;
        }
        if (c.shape == 2) {
            auto& polygon = *o.AddComponent<PolygonCollider2D>();
            polygon.SetPoints({{-2, -2}, {2, -2}, {2, 0}, {0, 0}, {0, 2}, {-2, 2}});
            filler.collider = polygon;
        }
        filler.Refresh();
        EXPECT_EQ(filler.InsidePointsCount(), c.inside) << c.name;
        EXPECT_EQ(filler.OutsidePointsCount(), c.outside) << c.name;
        // The shape is centred at x = 10, so the grid runs from 8.5 to 11.5; points left in the
        // collider's local space would lie near 0 and fail. For the masked box the list is empty
        // and the loop checks nothing.
        for (Vector3 p : filler.PointsInside()) {
            EXPECT_GT(p.x, 7.5f) << c.name;
            EXPECT_LT(p.x, 12.5f) << c.name;
        }
    }
}

TEST(FillGrid, AMissingColliderLogsAndGivesNoPoints) {
    LiquidScene scene;
    LogCapture log;
    auto& filler = *GameObject::Create("f").AddComponent<ColliderFiller>();
    // The list starts with a stale point, so the empty check shows that the call clears its output
    // even without a collider.
    std::vector<Vector3> in{{1, 1, 0}}, out;
    filler.GetPointsInCollider(0.5f, nullptr, in, out, false);
    EXPECT_TRUE(log.Contains("Collider is NULL!"));
    EXPECT_TRUE(in.empty());
    filler.Fill();
    EXPECT_TRUE(log.Contains("Hydrell Spawner is NULL!"));
}

TEST(FillShape, PlacesPoolParticlesOnThePointsAndWarnsWhenThePoolIsTooSmall) {
    LiquidScene scene;
    LogCapture log;
    scene.NoGravity();
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.HydrellEmissionType = EmissionType::FillerCollider;
    // Five drops for eight points: the fill stops when the pool runs out, and the warning names
    // the number that would be enough.
    s.DropCount = 5;
    // Much shorter than the 1.5 seconds simulated below, so ageing particles would be gone by the
    // second count.
    s.LifeTime = 0.1f;
    auto& box = *s.gameObject().AddComponent<BoxCollider2D>();
    box.SetSize({0.855f * 4, 0.855f * 2});  // 4 × 2 cells of the particle's spacing
    box.SetIsTrigger(true);
    auto& filler = *s.gameObject().AddComponent<ColliderFiller>();
    filler.collider = box;
    filler.spawner = s;
    scene.rt.advance(0.5, kFrame);  // start-up runs the fill
    EXPECT_EQ(filler.InsidePointsCount(), 8);
    EXPECT_TRUE(
        log.Contains("Points in the shape exceed the number of drops. You should increment to 8 "
                     "drops in the spawner"));
    EXPECT_EQ(LiquidScene::Live(s), 5);
    EXPECT_EQ(s.DropsUsed, 5);
    EXPECT_NEAR(s.ParticleAt(0)->transform().position().x, filler.PointsInside()[0].x, 0.05f);
    scene.rt.advance(1, kFrame);
    EXPECT_EQ(LiquidScene::Live(s), 5);  // filled liquid does not age
    filler.Clear();
    EXPECT_FALSE(s.HadWaterOnScene());
}

TEST(FillShape, PlacedParticlesTakeTheSpawnersSizeAndRestOnTheirPoints) {
    // Smaller than the template in both scale and collider: a particle left at the template's
    // size overlaps its neighbours on the grid and the fill bursts apart.
    struct Case {
        const char* name;
        bool refillLater;
    };
    for (const Case c : {Case{"start-up fill", false}, Case{"fill called later", true}}) {
        LiquidScene scene;
        scene.NoGravity();
        Hydrell_Spawner& s = scene.MakeSpawner();
        s.HydrellEmissionType = EmissionType::FillerCollider;
        s.DropCount = 20;
        // The later fill starts with a diameter of 2 × 0.45 × 0.95 = 0.855, far too large for 12
        // points in this box, and then changes to 2 × 0.3 × 0.6 = 0.36. The second fill passes
        // only if both the grid spacing and the particles follow the new size.
        s.size = c.refillLater ? 0.45f : 0.3f;
        s.ColliderSize = c.refillLater ? 0.95f : 0.6f;
        s.FillColor = {1, 0.5f, 0, 1};
        auto& box = *s.gameObject().AddComponent<BoxCollider2D>();
        // Four by three cells of 0.36, with 0.01 to spare so that rounding does not cost a row or
        // column.
        box.SetSize({0.36f * 4 + 0.01f, 0.36f * 3 + 0.01f});
        box.SetIsTrigger(true);
        auto& filler = *s.gameObject().AddComponent<ColliderFiller>();
        filler.collider = box;
        filler.spawner = s;
        filler.autoRefresh = true;
        scene.rt.advance(0.5, kFrame);
        if (c.refillLater) {
            s.size = 0.3f;
            s.ColliderSize = 0.6f;
            filler.Fill();
        }
        ASSERT_EQ(filler.InsidePointsCount(), 12) << c.name;
        scene.rt.advance(1, kFrame);
        ASSERT_EQ(LiquidScene::Live(s), 12) << c.name;
        for (int i = 0; i < 12; ++i) {
            MetaballParticleClass& p = *s.ParticleAt(i);
            EXPECT_FLOAT_EQ(p.transform().localScale().x, 0.3f) << c.name << " particle " << i;
            EXPECT_FLOAT_EQ(p.gameObject().GetComponent<CircleCollider2D>()->radius(), 0.6f)
                << c.name << " particle " << i;
            EXPECT_EQ(p.GetColor(), s.FillColor) << c.name << " particle " << i;
            const Vector3 at = p.transform().position();
            // Particle i must sit on point i, so the order of the fill matters, not just the set
            // of occupied places.
            const Vector3 point = filler.PointsInside()[static_cast<size_t>(i)];
            EXPECT_NEAR(at.x, point.x, 0.02f) << c.name << " particle " << i;
            EXPECT_NEAR(at.y, point.y, 0.02f) << c.name << " particle " << i;
        }
    }
}

// A spawner and a 6×6 trigger area around it, without gravity or launch speed, so that poured
// particles stay inside the target. The budget is 5 drops, emitted without delay.
struct ValidationScene : LiquidScene {
    Hydrell_Spawner* spawner = nullptr;
    GameObject* target = nullptr;
    int fired = 0;

    ValidationScene() {
        NoGravity();
        spawner = &MakeSpawner();
        spawner->DropCount = 5;
        spawner->DelayBetweenParticles = 0;
        spawner->initSpeed = {0, 0};
        spawner->ShapeFillColliderCount = 1;
        target = &GameObject::Create("target");
        auto& area = *target->AddComponent<BoxCollider2D>();
        area.SetSize({6, 6});
        area.SetIsTrigger(true);
        spawner->ShapeFillColliders = {Ref<Collider2D>(area)};
    }
};

TEST(FillValidation, FiresFromTheSceneConfiguredListenerOnceTheShapeHoldsTheBudget) {
    ValidationScene scene;
    GameObject* filled = nullptr;
    scene.spawner->OnValidateShapeFill.AddPersistentListener([&](GameObject*, GameObject* t) {
        ++scene.fired;
        filled = t;
    });
    scene.spawner->SetupParticles(false);  // a pool build restarts validation after 0.2 s
    scene.rt.advance(0.5, kFrame);
    EXPECT_TRUE(scene.spawner->IsCheckingFillShape());
    EXPECT_EQ(scene.fired, 0);  // nothing poured yet: an empty shape is not filled
    scene.spawner->Spawn();
    scene.rt.advance(0.2, kFrame);
    EXPECT_EQ(scene.fired, 1);
    EXPECT_EQ(filled, scene.target);
    EXPECT_TRUE(scene.spawner->FillShapeComplete());
    scene.rt.advance(0.5, kFrame);
    EXPECT_EQ(scene.fired, 1);
    // Re-arming is enough for a second report, since the particles are still in the target.
    scene.spawner->RestoreCheckingFillShape();
    scene.rt.advance(0.5, kFrame);
    EXPECT_EQ(scene.fired, 2);
}

// The same pour with AddListener instead of AddPersistentListener: the shape fills and yet nothing
// fires, because no check was started.
TEST(FillValidation, ListenersAddedAtRunTimeAloneStartNoCheck) {
    ValidationScene scene;
    scene.spawner->OnValidateShapeFill.AddListener(
        [&](GameObject*, GameObject*) { ++scene.fired; });
    scene.spawner->Spawn();
    scene.rt.advance(1, kFrame);
    EXPECT_FALSE(scene.spawner->IsCheckingFillShape());
    EXPECT_EQ(scene.fired, 0);
}

TEST(FillValidation, TheResetGrowsTheTargetListWithoutDroppingConfiguredShapes) {
    ValidationScene scene;
    scene.spawner->ShapeFillColliderCount = 3;
    scene.spawner->SetupParticles(false);
    // Passes the 0.2 s after which validation restarts. The configured area must then still be
    // first in the longer list.
    scene.rt.advance(0.3, kFrame);
    ASSERT_EQ(scene.spawner->ShapeFillColliders.size(), 3u);
    EXPECT_TRUE(scene.spawner->ShapeFillColliders[0]);
}

TEST(ColliderTriggerArea, ReportsFilledOnceAsManyTaggedParticlesAsPointsAreInside) {
    LiquidScene scene;
    scene.NoGravity();
    GameObject& area = GameObject::Create("area");
    auto& box = *area.AddComponent<BoxCollider2D>();
    box.SetSize({4, 4});
    box.SetIsTrigger(true);
    auto& filler = *area.AddComponent<ColliderFiller>();
    filler.collider = box;
    // Radius 1 means points 2 apart, so the 4×4 box holds 2 × 2 = 4 points, matching the DropCount
    // of 4 below. It takes the whole pour to fill the area.
    filler.radius = 1;
    filler.Refresh();
    ASSERT_EQ(filler.InsidePointsCount(), 4);
    auto& trigger = *area.AddComponent<ColliderTrigger>();
    trigger.colliderFiller = filler;
    trigger.tags = {"Metaball_liquid"};
    std::vector<bool> results;
    trigger.onTrue += [&] { results.push_back(true); };
    trigger.onFalse += [&] { results.push_back(false); };
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DropCount = 4;
    s.DelayBetweenParticles = 0;
    s.initSpeed = {0, 0};
    s.LifeTime = 0.5f;
    s.SetupParticles(false);
    scene.rt.frame(kFrame);
    s.Spawn();
    scene.rt.advance(0.2, kFrame);
    // Comparing the whole sequence rules out both an early true and a repeated one while the
    // particles rest inside.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, false, true}));
    scene.rt.advance(1, kFrame);  // the particles die inside the area
    EXPECT_TRUE(trigger.inArea.empty());
    EXPECT_FALSE(results.back());
}

}  // namespace

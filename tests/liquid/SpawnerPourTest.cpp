/*
 * Pours and bursts particles from a spawner in a small scene and checks how many are alive, how
 * fast they move and which events fire. A test sets the spawner's fields, calls Spawn, then
 * advances the scene in fixed frames. The first particle of a pour leaves inside Spawn itself, and
 * the later ones follow as frames pass, so assertions placed before the first frame see only what
 * Spawn did directly. A delay of zero selects a burst, which emits everything at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Layers.h"
#include "tests/liquid/LiquidTestSupport.h"

using namespace engine;
using namespace liquid;
using liquid_test::LiquidScene;

namespace {

// Frame step handed to the scene, so one second is 60 frames and a wait of 0.1 s is about six.
constexpr double kFrame = 1.0 / 60.0;

// Counts a spawner's events. The listeners capture a pointer to this counter, so it must not move
// or be copied after Watch and must stay alive while the spawner can raise events.
struct PourCounter {
    int starts = 0;
    int ends = 0;
    int emitted = 0;
    void Watch(Hydrell_Spawner& s) {
        s.OnSpawnerAboutStart.AddListener([this](GameObject*, GameObject*) { ++starts; });
        s.OnSpawnerAboutEnd.AddListener([this](GameObject*, GameObject*) { ++ends; });
        s.OnSpawnerEmitingParticle.AddListener([this](GameObject*, GameObject* p) {
            if (p != nullptr) ++emitted;
        });
    }
};

TEST(SpawnerPour, EmitsOneParticlePerDelayFromTheBottomAtSpeed) {
    LiquidScene scene;
    scene.NoGravity();
    Hydrell_Spawner& s = scene.MakeSpawner("valve", {2, 3});
    // Turning (0, -1) by 90 degrees about z gives (1, 0), so the velocity expected below is all in
    // x and the sideways jitter falls on y.
    s.transform().SetEulerAngles({0, 0, 90});  // the bottom now faces +x
    s.DropCount = 50;
    s.DelayBetweenParticles = 0.1f;
    PourCounter counter;
    counter.Watch(s);
    s.Spawn();
    ASSERT_EQ(s.AllBallsCount, 50);
    // No frame has run, so this particle was emitted by Spawn and not by a later step.
    EXPECT_EQ(LiquidScene::Live(s), 1);
    EXPECT_EQ(counter.starts, 1);
    MetaballParticleClass& first = *s.ParticleAt(0);
    // At the spout, give or take its sub-millimetre sideways jitter.
    EXPECT_NEAR(first.transform().position().x, 2, 1e-4);
    EXPECT_NEAR(first.transform().position().y, 3, s.SpoutJitter + 1e-5f);
    EXPECT_NEAR(LiquidScene::Body(first).velocity().x, 20, 1e-3);
    EXPECT_NEAR(LiquidScene::Body(first).velocity().y, 0, 1e-3);
    scene.rt.advance(1.0, kFrame);
    // One at once, then one per 0.1 s wait (each wait ends on a frame boundary).
    EXPECT_GE(LiquidScene::Live(s), 9);
    // If each wait takes six frames, 60 frames hold ten waits, and the first particle makes 11. If
    // rounding stretches each wait to seven frames, eight waits fit and the total is 9.
    EXPECT_LE(LiquidScene::Live(s), 11);
    EXPECT_EQ(s.DropsUsed, LiquidScene::Live(s));
    // The first particle leaves before any wait and raises no event, hence the difference of one.
    EXPECT_EQ(counter.emitted, LiquidScene::Live(s) - 1);  // the event follows each wait
    EXPECT_EQ(s.gameObject().layer, LayerMask::NameToLayer("Water"));
}

TEST(SpawnerPour, ADelayBelowAMillisecondEmitsOnePerFrame) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DropCount = 50;
    s.DelayBetweenParticles = 0.0005f;
    s.Spawn();
    for (int i = 0; i < 9; ++i) scene.rt.frame(kFrame);
    // One particle from Spawn plus one for each of the nine frames. The delay is far shorter than
    // a frame, yet it does not cause several emissions in one frame.
    EXPECT_EQ(LiquidScene::Live(s), 10);
}

TEST(SpawnerPour, LoopingKeepsPouringFromRecycledParticles) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DropCount = 5;
    s.LifeTime = 0.3f;
    s.DelayBetweenParticles = 0.05f;
    PourCounter counter;
    counter.Watch(s);
    s.Spawn();
    int most = 0;
    for (int i = 0; i < 180; ++i) {
        scene.rt.frame(kFrame);
        // Sampled after every frame, so a short peak above the pool size would be caught as well
        // as a final excess.
        most = std::max(most, LiquidScene::Live(s));
    }
    // 180 frames are 3 s, and more than 25 emissions from a pool of 5 means particles were reused
    // several times.
    EXPECT_GT(counter.emitted, 25);
    EXPECT_LE(most, 5);
    // Each completed run of DropCount particles raises the end event, even though the spawner goes
    // on to the next run.
    EXPECT_GE(counter.ends, 3);
    EXPECT_EQ(s.AllBallsCount, 5);  // recycled, never rebuilt
}

TEST(SpawnerPour, ANonLoopingRunEndsOnceAndBlocksSpawnUntilStopOrRestore) {
    LiquidScene scene;
    scene.NoGravity();
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DropCount = 5;
    s.Loop = false;
    s.LifeTime = 0;  // unlimited while pouring
    PourCounter counter;
    counter.Watch(s);
    s.Spawn();
    scene.rt.advance(1.0, kFrame);
    EXPECT_EQ(LiquidScene::Live(s), 5);
    EXPECT_EQ(counter.ends, 1);
    // A finished run still counts as spawning, and the Spawn call below starts nothing, so the
    // start count stays at one.
    EXPECT_TRUE(s.IsSpawning);
    s.Spawn();
    scene.rt.advance(0.5, kFrame);
    EXPECT_EQ(counter.starts, 1);
    // Restore removes the live particles and resets the used count in the same call, with no frame
    // needed, and makes the spawner ready for another Spawn.
    s.Restore();
    EXPECT_EQ(LiquidScene::Live(s), 0);
    EXPECT_EQ(s.DropsUsed, 0);
    EXPECT_FALSE(s.HadWaterOnScene());
    s.Spawn();
    scene.rt.advance(1.0, kFrame);
    EXPECT_EQ(counter.starts, 2);
    EXPECT_EQ(LiquidScene::Live(s), 5);
    // Stopping is enough to allow a new run. Unlike Restore, it is not what clears the particles.
    s.StopSpawning();
    s.Spawn();
    EXPECT_EQ(counter.starts, 3);
}

TEST(SpawnerPour, SpawnDuringAPourAndARestartBeforeTheOldStepKeepOneEmitter) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DropCount = 100;
    s.LifeTime = 0;
    s.DelayBetweenParticles = 0.1f;
    PourCounter counter;
    counter.Watch(s);
    s.Spawn();
    // A second call during a pour is ignored, and no second start event is raised.
    s.Spawn();
    EXPECT_EQ(counter.starts, 1);
    // Stopped and restarted while the first routine still waits: only the new one emits.
    s.StopSpawning();
    s.Spawn();
    EXPECT_EQ(counter.starts, 2);
    scene.rt.advance(1.0, kFrame);
    // If the stopped routine kept emitting beside the new one, about twenty particles would be
    // alive after this second.
    EXPECT_GE(LiquidScene::Live(s), 9);
    EXPECT_LE(LiquidScene::Live(s), 11);
}

TEST(SpawnerPour, AStopLeavesParticlesInFlightUntilTheLastOneDies) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DropCount = 20;
    s.LifeTime = 0.5f;
    s.DelayBetweenParticles = 0.05f;
    s.Spawn();
    scene.rt.advance(0.3, kFrame);
    s.StopSpawning();
    // The first 0.3 s allow about six emissions at 0.05 s apart, none of them yet at the 0.5 s
    // life limit.
    int left = LiquidScene::Live(s);
    EXPECT_GT(left, 3);
    scene.rt.advance(0.3, kFrame);
    // At 0.6 s in total the oldest particles have passed their 0.5 s life, but those emitted
    // shortly before the stop have not.
    EXPECT_TRUE(s.HadWaterOnScene());
    EXPECT_LE(LiquidScene::Live(s), left);
    EXPECT_TRUE(scene.rt.RunUntil([&] { return !s.HadWaterOnScene(); }, 60));
    // The used count falls back to zero once the last particle is gone, without a call to Restore.
    EXPECT_EQ(s.DropsUsed, 0);
}

TEST(SpawnerPour, BurstsEmitEveryFreeParticleWhenLoopingElseTheDefaultCount) {
    struct Case {
        bool loop;
        int expected;
    };
    for (Case c : {Case{true, 8}, Case{false, 3}}) {
        LiquidScene scene;
        scene.NoGravity();
        Hydrell_Spawner& s = scene.MakeSpawner();
        s.DropCount = 8;
        s.Loop = c.loop;
        s.DelayBetweenParticles = 0;
        s.SetupParticles(false);
        // Set to a value other than DropCount so the two cases can be told apart: the looping
        // burst empties the pool of 8, the other emits 3.
        s.DefaultCount = 3;
        s.Spawn();
        EXPECT_EQ(LiquidScene::Live(s), c.expected) << "loop " << c.loop;
        EXPECT_TRUE(s.IsSpawning);
        // A burst takes its velocity from initSpeed, where the pour above gets 20 along the
        // spout's direction.
        EXPECT_NEAR(LiquidScene::Body(*s.ParticleAt(0)).velocity().x, s.initSpeed.x, 1e-4);
    }
}

TEST(SpawnerPour, ALifeOfZeroIsUnlimitedWhenPouringButImmediateDeathInABurst) {
    LiquidScene scene;
    Hydrell_Spawner& poured = scene.MakeSpawner("poured");
    poured.DropCount = 3;
    poured.LifeTime = 0;
    poured.DelayBetweenParticles = 0.01f;
    poured.Loop = false;
    poured.Spawn();
    Hydrell_Spawner& burst = scene.MakeSpawner("burst", {10, 0});
    burst.DropCount = 3;
    burst.LifeTime = 0;
    burst.DelayBetweenParticles = 0;
    burst.Spawn();
    // Even with a life of zero the burst is alive here, because no frame has passed to end it.
    EXPECT_EQ(LiquidScene::Live(burst), 3);
    scene.rt.advance(3, kFrame);
    EXPECT_EQ(LiquidScene::Live(poured), 3);
    EXPECT_EQ(LiquidScene::Live(burst), 0);
}

TEST(SpawnerPour, StartsPouringByItselfAfterAQuarterSecond) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.SimulateOnAwake = true;
    s.DropCount = 10;
    scene.rt.advance(0.2, kFrame);
    // At 0.2 s the quarter second has not passed. The next 0.2 s bring the total to 0.4 s, which
    // is beyond it.
    EXPECT_EQ(LiquidScene::Live(s), 0);
    scene.rt.advance(0.2, kFrame);
    EXPECT_GT(LiquidScene::Live(s), 0);
    // The start-up also copies the drop count into DefaultCount, the number a burst without
    // looping emits.
    EXPECT_EQ(s.DefaultCount, 10);
}

TEST(SpawnerPour, AFillerSpawnerRefusesToPour) {
    LiquidScene scene;
    LogCapture log;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.HydrellEmissionType = EmissionType::FillerCollider;
    s.Spawn();
    EXPECT_TRUE(
        log.Contains("You're trying spawn particles in a Filler type. You should create a water "
                     "spawner instead"));
    EXPECT_FALSE(s.IsSpawning);
}

TEST(SpawnerPour, APoolWhoseFirstSlotWasDestroyedIsRebuiltAtTheNextPour) {
    LiquidScene scene;
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DropCount = 4;
    s.SetupParticles(false);
    GameObject* holder = s.ParticlesParent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name, "HydrellParticlesID_" + std::to_string(s.GetInstanceID()));
    // The slot stays in the array but its reference now tests false, and that is the state the
    // next Spawn has to notice.
    DestroyImmediate(*s.WaterDropsObjects[0]);
    s.Spawn();
    EXPECT_TRUE(s.WaterDropsObjects[0]);
    EXPECT_EQ(LiquidScene::Live(s), 1);
    // The three surviving particles are replaced along with the destroyed one. Had they been kept
    // beside a new pool of four, the holder would have seven children.
    EXPECT_EQ(s.ParticlesParent()->children().size(), 4u);
}

/// Stops its spawner in the same frame in which a run of DropCount particles completes, after
/// the pour routine went to wait for the frame's end.
class StopWhenRunCompletes : public Component {
public:
    Ref<Hydrell_Spawner> spawner;

protected:
    void LateUpdate() override {
        Hydrell_Spawner* s = spawner.Get();
        // The IsSpawning test keeps this to one stop per run, since the drop count alone could
        // stay at its limit in later frames.
        if (s != nullptr && s->IsSpawning && s->SpawnedDrops() >= s->DropCount) s->StopSpawning();
    }
};

TEST(SpawnerPour, AStopWhileTheRunWaitsForTheFrameEndStillReportsTheRunsEnd) {
    LiquidScene scene;
    scene.NoGravity();
    Hydrell_Spawner& s = scene.MakeSpawner();
    s.DropCount = 3;
    s.DelayBetweenParticles = 0.1f;
    PourCounter counter;
    counter.Watch(s);
    GameObject& probe = GameObject::Create("probe");
    probe.AddComponent<StopWhenRunCompletes>()->spawner = s;
    s.Spawn();
    scene.rt.advance(1.0, kFrame);
    // The stop must neither swallow the end event nor cause a second one.
    EXPECT_EQ(counter.ends, 1);
    EXPECT_FALSE(s.IsSpawning);
    EXPECT_EQ(LiquidScene::Live(s), 3) << "the stop came after the run, nothing more was poured";
}

TEST(SpawnerPour, DropsLeaveTheSpoutSpreadSidewaysByLessThanAMillimetre) {
    LiquidScene scene;
    scene.NoGravity();
    Hydrell_Spawner& s = scene.MakeSpawner("valve", {1, 2});
    s.DropCount = 40;
    s.DelayBetweenParticles = 0.0005f;  // one per frame
    // Without speed or gravity a drop stays at the spout's height, so any offset seen in x comes
    // from the jitter.
    s.Speed = 0;
    s.Spawn();
    float low = 1e9f;
    float high = -1e9f;
    std::vector<bool> seen(40, false);
    // Each drop is read in the frame it leaves the spout, before the drops push one another.
    for (int frame = 0; frame < 45; ++frame) {
        for (int i = 0; i < 40; ++i) {
            MetaballParticleClass* p = s.ParticleAt(i);
            if (p == nullptr || !p->Active() || seen[static_cast<size_t>(i)]) continue;
            // A drop is measured only at its first sighting, because later frames could include
            // pushes from its neighbours.
            seen[static_cast<size_t>(i)] = true;
            const Vector3 at = p->transform().position();
            EXPECT_NEAR(at.y, 2, 1e-5) << "sideways only";
            low = std::min(low, at.x);
            high = std::max(high, at.x);
        }
        scene.rt.frame(kFrame);
    }
    // The loop's 45 frames leave a few to spare for 40 drops at one per frame. This makes sure the
    // spread is measured over the whole pool.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 40);
    EXPECT_GT(high - low, 1e-5f) << "every drop on the same spot stacks into a column";
    EXPECT_LE(high - low, 0.001f);
}

}  // namespace

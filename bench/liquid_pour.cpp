// Frame cost of a settled pour against the same bodies stepped by bare Box2D in the same run,
// with the same walls, friction, damping and continuous-collision setting; with and without the
// liquid's pressure, whose cost is the difference.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestRuntime.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/LiquidPressure.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/PourScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kStep = 0.02;
constexpr int kMeasuredFrames = 300;
constexpr int kRun = 25;
// Thick enough that no particle can pass a wall in one step without time-of-impact checks.
constexpr float kWall = 1.0f;
// Our particles carry no physics material: the default one.
constexpr float kFriction = 0.4f;

struct Stats {
    double mean = 0;
    double p95 = 0;
};

Stats Summarise(std::vector<double> ms) {
    Stats s;
    for (double v : ms) s.mean += v;
    s.mean /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    s.p95 = ms[static_cast<size_t>(0.95 * static_cast<double>(ms.size() - 1))];
    return s;
}

engine::Vector2 ContainerFor(int n) {
    // Roughly square heap of particles 0.855 wide, with head room.
    float width = std::ceil(std::sqrt(static_cast<float>(n))) * 0.95f;
    return {width, width * 1.6f + 4};
}

int AwakeBodies(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext())
        n += b->GetType() == b2_dynamicBody && b->IsAwake();
    return n;
}

// Touching contacts: with the pressure holding particles apart, our heap may touch less, which
// changes the step's own work (fewer pairs to solve, more islands).
int TouchingContacts(b2World& world) {
    int n = 0;
    for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext())
        n += c->IsTouching() ? 1 : 0;
    return n;
}

/// The same static boxes and circles in a plain b2World, stepped on the same fixed clock.
class BareWorld {
public:
    BareWorld(const std::vector<b2Vec2>& positions, const std::vector<b2Vec2>& velocities,
              engine::Vector2 inner, float radius, bool continuous)
        : world_(b2Vec2(0, -9.81f)) {
        world_.SetContinuousPhysics(continuous);
        float hw = inner.x / 2;
        Box({0, -kWall / 2}, {inner.x + 2 * kWall, kWall});
        Box({-hw - kWall / 2, inner.y / 2}, {kWall, inner.y});
        Box({hw + kWall / 2, inner.y / 2}, {kWall, inner.y});
        for (size_t i = 0; i < positions.size(); ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = positions[i];
            def.linearVelocity = velocities[i];
            def.angularDamping = 0;
            b2CircleShape circle;
            circle.m_radius = radius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1;
            fd.friction = kFriction;
            world_.CreateBody(&def)->CreateFixture(&fd);
        }
    }

    /// Milliseconds of one frame's fixed steps.
    double Frame() {
        auto start = Clock::now();
        accumulator_ += kFrame;
        while (accumulator_ + 1e-9 >= kStep) {
            accumulator_ -= kStep;
            world_.Step(static_cast<float>(kStep), 8, 3);
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    b2World& world() { return world_; }

private:
    void Box(b2Vec2 c, b2Vec2 size) {
        b2BodyDef def;
        def.position = c;
        b2PolygonShape shape;
        shape.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = kFriction;
        world_.CreateBody(&def)->CreateFixture(&fd);
    }

    b2World world_;
    double accumulator_ = 0;
};

void BM_LiquidPour(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool mixing = state.range(1) != 0;
    const bool continuous = state.range(2) != 0;
    const bool pressure = state.range(3) != 0;
    engine::Log::SetEnabled(false);
    for (auto _ : state) {
        engine::testing::TestRuntime rt;
        engine::PhysicsWorld::Get().SetContinuousPhysics(continuous);
        engine::Vector2 inner = ContainerFor(n);
        liquid::BuildContainer(inner, kWall);
        liquid::Hydrell_Spawner& s = liquid::BuildPourSpawner(n, {0, inner.y - 1.5f}, 0.0005f, 4);
        s.Blending = mixing;
        s.LiquidPressureEnabled = pressure;
        s.Spawn();
        rt.RunUntil([&] { return !s.IsSpawning || s.SpawnedDrops() == 0; }, 1);
        for (int f = 0; f < n + 240; ++f) rt.frame(kFrame);

        std::vector<b2Vec2> positions;
        std::vector<b2Vec2> velocities;
        float radius = 0;
        for (int i = 0; i < n; ++i) {
            liquid::MetaballParticleClass* p = s.ParticleAt(i);
            if (p == nullptr || !p->Active()) continue;
            auto& body = *p->gameObject().GetComponent<engine::Rigidbody2D>();
            positions.push_back({body.position().x, body.position().y});
            velocities.push_back({body.velocity().x, body.velocity().y});
            radius =
                p->gameObject().GetComponent<engine::CircleCollider2D>()->bounds().size().x / 2;
        }
        BareWorld bareWorld(positions, velocities, inner, radius, continuous);
        // Fresh bodies start awake; a settling second lets them sleep as ours already may.
        for (int f = 0; f < 60; ++f) bareWorld.Frame();
        // The two worlds take turns in short runs of frames, so the shared machine's load falls on
        // both alike; within a run each keeps its caches warm, as a world stepped alone would.
        std::vector<double> ours;
        std::vector<double> step;
        std::vector<double> bare;
        auto ourFrame = [&] {
            auto start = Clock::now();
            rt.frame(kFrame);
            ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            step.push_back(rt.runtime().profiler().last()[engine::FramePhase::Physics] * 1000);
        };
        for (int f = 0; f < kMeasuredFrames; f += kRun) {
            for (int i = 0; i < kRun; ++i) ourFrame();
            for (int i = 0; i < kRun; ++i) bare.push_back(bareWorld.Frame());
        }
        // A sleeping body costs the step almost nothing: the worlds compare fairly only with
        // about as many bodies awake.
        const int awake = AwakeBodies(engine::PhysicsWorld::Get().native());
        const int touching = TouchingContacts(engine::PhysicsWorld::Get().native());
        const int bareAwake = AwakeBodies(bareWorld.world());
        const int bareTouching = TouchingContacts(bareWorld.world());
        Stats o = Summarise(ours);
        Stats st = Summarise(step);
        Stats b = Summarise(bare);
        state.counters["live"] = static_cast<double>(positions.size());
        state.counters["awake"] = awake;
        state.counters["bare_awake"] = bareAwake;
        state.counters["touching"] = touching;
        state.counters["contacts"] = engine::PhysicsWorld::Get().native().GetContactCount();
        state.counters["bare_contacts"] = bareWorld.world().GetContactCount();
        state.counters["bodies"] = engine::PhysicsWorld::Get().native().GetBodyCount();
        state.counters["bare_bodies"] = bareWorld.world().GetBodyCount();
        state.counters["bare_touching"] = bareTouching;
        state.counters["frame_ms"] = o.mean;
        state.counters["step_ms"] = st.mean;
        state.counters["bare_ms"] = b.mean;
        state.counters["bare_p95_ms"] = b.p95;
        // Targets: the step within 1.10 of bare Box2D, the whole frame within 1.25.
        state.counters["step_ratio"] = st.mean / b.mean;
        state.counters["frame_ratio"] = o.mean / b.mean;
    }
}

BENCHMARK(BM_LiquidPour)
    ->ArgsProduct({{1000, 2000}, {0, 1}, {1, 0}, {1, 0}})
    ->ArgNames({"N", "mixing", "ccd", "pressure"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// The pressure pass alone on a packed square pool of N particles, as the spawner runs it.
void BM_PressurePass(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const float d = 0.855f;
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    std::vector<engine::Vector2> positions;
    for (int i = 0; i < n; ++i) {
        const int r = i / columns;
        positions.push_back(
            {(static_cast<float>(i % columns) + 0.5f * static_cast<float>(r % 2)) * d,
             static_cast<float>(r) * d * 0.866f});
    }
    std::vector<engine::Vector2> velocities(positions.size());
    liquid::LiquidPressure pressure;
    for (auto _ : state) {
        std::fill(velocities.begin(), velocities.end(), engine::Vector2{});
        pressure.Relax(positions, velocities, d, 9.81f, static_cast<float>(kStep));
        benchmark::DoNotOptimize(velocities.data());
    }
}

BENCHMARK(BM_PressurePass)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

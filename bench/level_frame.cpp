// A frame of the level while the largest recipe pours, every topping of the catalogue floating
// in it, against the LiquidLab frame with the same number of live particles, in the same run,
// headless on the software rasteriser limited to one thread. Target: the level within 1.15 of
// the lab.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/HeadlessGpu.h"
#include "content/catalogue/CatalogueData.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/LiquidLab.h"
#include "content/scenes/ShellScenes.h"
#include "content/scenes/Start.h"
#include "content/templates/GlassColliders.h"
#include "content/templates/GlassProfile.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/FramePhase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GlassManager.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMeasuredFrames = 240;
// Share of the particles laid in the glass before measuring; the valves pour the rest.
constexpr float kPrefilled = 0.95f;
constexpr float kSpacing = 0.86f;
// The lab's particle life, so both pours recycle alike.
constexpr float kLifeTime = 14;
constexpr const char* kRecipe = "tropical_storm";

bench::HeadlessGpu& SharedGpu() {
    return bench::SharedGpu(kWidth, kHeight);
}

/// The glass scale at which `particles` fit, as the lab's bench scales its glass.
float ScaleFor(int particles) {
    return std::max(1.0f, std::sqrt(static_cast<float>(particles) / 110.0f));
}

/// Lays the spawners' first particles in rows from `floorY` up, inside `halfWidthAt(y)`.
void Prefill(int perSpawner, float floorY, const std::function<float(float)>& halfWidthAt) {
    int row = 0;
    float x = 0;
    float y = floorY + kSpacing * 0.5f;
    auto next = [&] {
        float half = halfWidthAt(y) - kSpacing * 0.5f;
        x += kSpacing;
        if (x > half) {
            ++row;
            y = floorY + kSpacing * (0.5f + static_cast<float>(row));
            x = -halfWidthAt(y) + kSpacing * 0.5f;
        }
    };
    x = -halfWidthAt(y) + kSpacing * 0.5f - kSpacing;
    for (auto* spawner : FindObjectsOfType<liquid::Hydrell_Spawner>()) {
        if (spawner->ParticlesParent() == nullptr) spawner->SetupParticles(false);
        for (int i = 0; i < perSpawner; ++i) {
            if (spawner->ParticleAt(i) == nullptr) continue;
            next();
            // With the spawner's own size and body settings: the pool's template is larger.
            spawner->PlaceFilled(i, {x, y, 0});
        }
    }
}

int Live() {
    int live = 0;
    for (auto* p : FindObjectsOfType<liquid::MetaballParticleClass>()) live += p->Active();
    return live;
}

/// Mean milliseconds of the frame's phases, the whole frame under "frame".
using PhaseTimes = std::map<std::string, double>;

/// What Box2D holds after the measured frames: the sizes a step's time grows with. Both sides
/// must show the same particle radius, or the comparison is unfair.
void CountWorld(PhaseTimes& out) {
    b2World& world = PhysicsWorld::Get().native();
    int dynamic = 0;
    int awake = 0;
    double radius = 0;
    for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || b->GetFixtureList() == nullptr) continue;
        ++dynamic;
        awake += b->IsAwake();
        radius += b->GetFixtureList()->GetShape()->m_radius;
    }
    int touching = 0;
    for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
        touching += c->IsTouching();
    }
    out["w_awake"] = awake;
    out["w_radius"] = radius / std::max(dynamic, 1);
    out["w_contacts"] = world.GetContactCount();
    out["w_touching"] = touching;
    out["w_proxies"] = world.GetProxyCount();
}

std::vector<double> TimeFrames(testing::TestRuntime& rt, PhaseTimes& phases) {
    std::vector<double> ms;
    const std::pair<const char*, FramePhase> kPhases[] = {
        {"physics", FramePhase::Physics},     {"update", FramePhase::Update},
        {"render", FramePhase::Render},       {"ui", FramePhase::InterfacePointer},
        {"late", FramePhase::LateUpdate},     {"overlay", FramePhase::Overlay},
        {"animation", FramePhase::Animation}, {"end", FramePhase::EndOfFrame}};
    for (int f = 0; f < kMeasuredFrames; ++f) {
        auto start = Clock::now();
        rt.frame(kFrame);
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        for (const auto& [name, phase] : kPhases) {
            phases[name] += rt.runtime().profiler().last()[phase] * 1000 / kMeasuredFrames;
        }
        const b2Profile& p = PhysicsWorld::Get().native().GetProfile();
        phases["b2_step"] += p.step / kMeasuredFrames;
        phases["b2_collide"] += p.collide / kMeasuredFrames;
        phases["b2_solve"] += p.solve / kMeasuredFrames;
        phases["b2_broad"] += p.broadphase / kMeasuredFrames;
    }
    return ms;
}

double Mean(const std::vector<double>& ms) {
    double sum = 0;
    for (double v : ms) sum += v;
    return sum / static_cast<double>(ms.size());
}

void InstallSystems() {
    SharedGpu().headless.Resize(kWidth, kHeight);
    Screen::SetSize(kWidth, kHeight);
    RenderSystem::Install(SharedGpu().device,
                          std::filesystem::path(MIXSIP_SOURCE_DIR) / "content" / "shaders");
    InputSystem::Install();
    AnimationSystem::Install();
    UiSystem::Install();
    AudioSystem::Install(AudioOutput::Null);
}

/// The sandbox pouring `particles`, as the lab's own benchmark sets it up.
struct LabRun {
    int live = 0;
    std::vector<double> ms;
    PhaseTimes phases;

    explicit LabRun(int particles) {
        testing::TestRuntime rt;
        InstallSystems();
        content::LiquidLabSettings settings;
        settings.particlesPerValve = (particles + 2) / 3;
        settings.scale = ScaleFor(particles);
        settings.introPourSeconds = 0;
        settings.particleLifeTime = kLifeTime;
        rt.runtime().LoadSceneNow(
            {"LabBench", "", -1, [&](Scene& s) { content::BuildLiquidLab(s, settings); }});
        rt.frame(kFrame);
        const content::LiquidLabGlass glass = content::GlassOf(settings);
        Prefill(static_cast<int>(kPrefilled * static_cast<float>(settings.particlesPerValve)),
                glass.floorY, [&](float) { return glass.innerHalfWidth; });
        for (auto* spawner : FindObjectsOfType<liquid::Hydrell_Spawner>()) spawner->Spawn();
        rt.advance(3.0, kFrame);
        ms = TimeFrames(rt, phases);
        CountWorld(phases);
        live = Live();
    }
};

/// The level of the largest recipe pouring `particles`, with every topping in the glass.
struct LevelRun {
    int live = 0;
    int toppings = 0;
    std::vector<double> ms;
    PhaseTimes phases;

    LevelRun(int particles, bool withToppings) {
        testing::TestRuntime rt;
        InstallSystems();
        Application::SetContentRoot(std::string(MIXSIP_SOURCE_DIR) + "/content");
        content::RegisterShellScenes();
        content::EnsurePersistentServices();
        const content::catalogue::CatalogueData& data = *content::ShellCatalogue();
        for (const auto& entry : data.NormalRecipes) {
            if (entry.Key == kRecipe) {
                gameplay::ManagerGameDontDestroy::Instance()->SelectedDrinkRecipe = entry.Recipe;
            }
        }
        content::GamePlaySettings settings;
        settings.particlesPerLiquid = (particles + 2) / 3;
        // The recipe's glass scaled to hold the pour with room to spare, as the lab's is: a pool
        // that overflows onto the table would measure a splash, not the level.
        auto profile = content::templates::FindGlassProfile("tiki");
        const float area = profile ? profile->InnerArea() : 60;
        settings.scale = std::max(
            1.0f, std::sqrt(static_cast<float>(particles) * kSpacing * kSpacing * 1.3f / area));
        settings.particleLifeTime = kLifeTime;
        rt.runtime().LoadSceneNow(
            {"LevelBench", "", -1, [&](Scene&) { content::BuildGamePlay(settings); }});
        rt.advance(0.2, kFrame);  // the recipe's glass and valves are placed
        gameplay::GameManager& game = *gameplay::GameManager::instance();
        const engine::Transform& slot = game.glassManager->transform();
        // The recipe's glass, scaled with the view: its inside in world units.
        const float s = settings.scale;
        const float base = slot.position().y;
        // Inside the colliders, which stand inset from the drawn glass.
        const auto room =
            profile ? std::optional(content::templates::LiquidSpace(*profile)) : std::nullopt;
        Prefill(static_cast<int>(kPrefilled * static_cast<float>(settings.particlesPerLiquid)),
                base + (room ? room->FloorY() : 1) * s,
                [&](float y) { return (room ? room->HalfWidthAt((y - base) / s) : 3) * s; });
        for (const auto& topping : data.Toppings) {
            if (topping && withToppings) game.SpawnComponent(*topping, false);
        }
        for (auto& spawner : game.currentWaterSpawner) spawner->Spawn();
        rt.advance(3.0, kFrame);
        ms = TimeFrames(rt, phases);
        CountWorld(phases);
        live = Live();
        toppings = game.itemSpawnPos->childCount();
    }
};

void BM_LevelFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Log::SetEnabled(false);
    for (auto _ : state) {
        LabRun lab(n);
        LevelRun level(n, state.range(1) != 0);
        state.counters["live"] = level.live;
        state.counters["lab_live"] = lab.live;
        state.counters["toppings"] = level.toppings;
        state.counters["level_ms"] = Mean(level.ms);
        state.counters["lab_ms"] = Mean(lab.ms);
        state.counters["ratio"] = Mean(level.ms) / Mean(lab.ms);
        for (const auto& [name, value] : level.phases) state.counters["level_" + name] = value;
        for (const auto& [name, value] : lab.phases) state.counters["lab_" + name] = value;
    }
}

BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({{1000, 2000}, {1, 0}})
    ->ArgNames({"N", "toppings"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunDrawingBenchmarks(argc, argv, SharedGpu());
}

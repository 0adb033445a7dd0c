// A frame of the character's reaction — the figure animating, its particles, its frost overlay —
// in the level whose glass holds the poured liquid, against the level frame alone, in the same
// run, headless on the software rasteriser limited to one thread. The game turns the level's view
// off when it turns to the character ("over_level" 0); "over_level" 1 leaves it drawing under the
// character's view, the worst case. Target: the ending frame within 1.1 of the level frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/HeadlessGpu.h"
#include "content/catalogue/CatalogueData.h"
#include "content/character/Character.h"
#include "content/character/Stage.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/ShellScenes.h"
#include "content/scenes/Start.h"
#include "ending/CharacterEndingHandler.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/level/GameManager.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMeasuredFrames = 240;
constexpr const char* kRecipe = "tropical_storm";

bench::HeadlessGpu& SharedGpu() {
    return bench::SharedGpu(kWidth, kHeight);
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

int Live() {
    int live = 0;
    for (auto* p : FindObjectsOfType<liquid::MetaballParticleClass>()) live += p->Active();
    return live;
}

double MeanFrame(testing::TestRuntime& rt) {
    double total = 0;
    for (int f = 0; f < kMeasuredFrames; ++f) {
        auto start = Clock::now();
        rt.frame(kFrame);
        glFinish();
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return total / kMeasuredFrames;
}

/// The level of the largest recipe with every valve poured into its glass; when `reaction` is
/// not None, the character's view shown over it, reacting.
struct Run {
    double ms = 0;
    int live = 0;
    int effectParticles = 0;

    Run(int particlesPerLiquid, gameplay::EndingType reaction, bool overLevel) {
        testing::TestRuntime rt;
        InstallSystems();
        Application::SetContentRoot(std::string(MIXSIP_SOURCE_DIR) + "/content");
        content::RegisterShellScenes();
        content::EnsurePersistentServices();
        for (const auto& entry : content::ShellCatalogue()->NormalRecipes) {
            if (entry.Key == kRecipe) {
                gameplay::ManagerGameDontDestroy::Instance()->SelectedDrinkRecipe = entry.Recipe;
            }
        }
        content::GamePlaySettings settings;
        settings.particlesPerLiquid = particlesPerLiquid;
        rt.runtime().LoadSceneNow(
            {"EndingBench", "", -1, [&](Scene&) { content::BuildGamePlay(settings); }});
        rt.advance(0.2, kFrame);
        for (auto& spawner : gameplay::GameManager::instance()->currentWaterSpawner) {
            spawner->Spawn();
        }
        // The pour settles in the glass.
        rt.advance(6.0, kFrame);
        if (reaction != gameplay::EndingType::None) Stage(rt, reaction, overLevel);
        ms = MeanFrame(rt);
        live = Live();
        for (auto* p : FindObjectsOfType<ParticleSystem>()) effectParticles += p->particleCount();
    }

    /// The scene's own character when it places one, else one placed now.
    static void Stage(testing::TestRuntime& rt, gameplay::EndingType reaction, bool overLevel) {
        content::character::CharacterView view;
        if (auto* handler = FindObjectOfType<ending::CharacterEndingHandler>()) {
            view.root = Ref<GameObject>(handler->gameObject());
            view.handler = Ref<ending::CharacterEndingHandler>(*handler);
            view.camera = handler->EndingCamera;
        } else {
            view = content::character::BuildCharacter();
        }
        view.SetVisible(true);
        if (Camera* level = Camera::main(); level != nullptr && !overLevel) {
            level->gameObject().SetActive(false);
        }
        content::character::StageReaction(view, {reaction, 1});
        rt.advance(2.0, kFrame);
    }
};

void BM_EndingFrame(benchmark::State& state) {
    const int perLiquid = static_cast<int>(state.range(0));
    const auto reaction = static_cast<gameplay::EndingType>(state.range(1));
    const bool overLevel = state.range(2) != 0;
    Log::SetEnabled(false);
    for (auto _ : state) {
        Run level(perLiquid, gameplay::EndingType::None, false);
        Run ending(perLiquid, reaction, overLevel);
        state.counters["live"] = ending.live;
        state.counters["effect_particles"] = ending.effectParticles;
        state.counters["level_ms"] = level.ms;
        state.counters["ending_ms"] = ending.ms;
        state.counters["ratio"] = ending.ms / level.ms;
    }
}

// Gold rain and the frost overlay with its snow are the heaviest reactions to draw.
BENCHMARK(BM_EndingFrame)
    ->ArgsProduct({{300},
                   {static_cast<int>(gameplay::EndingType::Rich),
                    static_cast<int>(gameplay::EndingType::Cold)},
                   {0, 1}})
    ->ArgNames({"per_liquid", "ending", "over_level"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunDrawingBenchmarks(argc, argv, SharedGpu());
}

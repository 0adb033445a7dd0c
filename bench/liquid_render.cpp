// A frame of the LiquidLab pour drawn as one fluid (particles into a small texture, thresholded
// on a quad) against the same particles drawn as plain sprites, in the same run, headless on the
// software rasteriser limited to one thread.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/HeadlessGpu.h"
#include "content/scenes/LiquidLab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/testing/TestRuntime.h"
#include "liquid/FluidRenderer.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr double kFrame = 1.0 / 60.0;
// Share of the particles laid in the glass before measuring; the valves pour the rest.
constexpr float kPrefilled = 0.95f;
constexpr float kSpacing = 0.86f;

bench::HeadlessGpu& SharedGpu() {
    return bench::SharedGpu(kWidth, kHeight);
}

/// The lab sized to hold `particles`, most of them already in the glass, the valves pouring.
class Lab {
public:
    Lab(int particles, int sampleSize, int height = kHeight) {
        Log::SetEnabled(false);
        SharedGpu().headless.Resize(height * 9 / 16, height);
        RenderSystem::Install(SharedGpu().device,
                              std::filesystem::path(MIXSIP_SOURCE_DIR) / "content" / "shaders");
        settings_.particlesPerValve = (particles + 2) / 3;
        // The glass at scale 1 holds about 120 particles.
        settings_.scale = std::max(1.0f, std::sqrt(static_cast<float>(particles) / 110.0f));
        settings_.sampleSize = sampleSize;
        settings_.introPourSeconds = 0;
        SceneEntry entry{"LiquidLabBench", "", -1,
                         [this](Scene& s) { content::BuildLiquidLab(s, settings_); }};
        rt_.runtime().LoadSceneNow(entry);
        rt_.frame(kFrame);
        rt_.frame(kFrame);
        Prefill();
        for (auto* spawner : FindObjectsOfType<liquid::Hydrell_Spawner>()) spawner->Spawn();
        // Measured once the prefilled liquid has settled and the pours run steadily, not while
        // the first second's splash is still moving everything.
        rt_.advance(3.0, kFrame);
        Log::SetEnabled(true);
    }

    void Frame() {
        rt_.frame(kFrame);
        glFinish();
    }
    void RenderOnly() {
        RenderSystem::Current()->Render();
        glFinish();
    }

    /// Draws the particles as plain sprites on the screen instead of as fluid.
    void UsePlainSprites() {
        const uint32_t water = 1u << LayerMask::NameToLayer("Water");
        for (Camera* camera : Camera::allCameras()) {
            if (camera->CompareTag("MainCamera")) {
                camera->cullingMask |= water;
            } else {
                camera->SetEnabled(false);
            }
        }
        if (GameObject* quad = GameObject::Find("Main Camera/1-EffectCamera/EffectQuad")) {
            quad->GetComponent<MeshRenderer>()->SetEnabled(false);
        }
    }

    int Live() const {
        int live = 0;
        for (auto* p : FindObjectsOfType<liquid::MetaballParticleClass>()) live += p->Active();
        return live;
    }

private:
    void Prefill() {
        const content::LiquidLabGlass glass = content::GlassOf(settings_);
        const int columns = static_cast<int>(2 * glass.innerHalfWidth / kSpacing);
        int slot = 0;
        std::vector<liquid::Hydrell_Spawner*> spawners =
            FindObjectsOfType<liquid::Hydrell_Spawner>();
        const int perValve = static_cast<int>(kPrefilled * settings_.particlesPerValve);
        // Layered, one liquid after the other from the bottom, like the opening pour.
        for (liquid::Hydrell_Spawner* spawner : spawners) {
            if (spawner->ParticlesParent() == nullptr) spawner->SetupParticles(false);
            for (int i = 0; i < perValve; ++i, ++slot) {
                liquid::MetaballParticleClass* p = spawner->ParticleAt(i);
                if (p == nullptr) continue;
                float x =
                    -glass.innerHalfWidth + kSpacing * (0.5f + static_cast<float>(slot % columns));
                float y = glass.floorY + kSpacing * (0.5f + static_cast<float>(slot / columns));
                p->transform().SetPosition({x, y, 0});
                p->SetActive(true);
            }
        }
    }

    testing::TestRuntime rt_;
    content::LiquidLabSettings settings_;
};

// CPU time of all the program's threads: the rasteriser's work is on its own thread, so this
// shows it even when the wall time waits on other programs sharing the machine.
double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// Runs `draw` for every iteration and reports the CPU time of all threads per frame.
template <typename Draw>
void Measure(benchmark::State& state, Draw draw) {
    const double start = ProcessCpuMs();
    for (auto _ : state) draw();
    state.counters["cpu_ms"] =
        benchmark::Counter(ProcessCpuMs() - start, benchmark::Counter::kAvgIterations);
}

void Report(benchmark::State& state, Lab& lab) {
    state.counters["live"] = lab.Live();
    state.counters["draws"] = static_cast<double>(RenderSystem::Current()->stats().drawCalls);
}

/// Physics, the particles' work and the fluid drawing: one whole frame.
void BM_FluidFrame(benchmark::State& state) {
    Lab lab(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) lab.Frame();
    Report(state, lab);
}

/// Only the drawing, as fluid: background and particle textures, then the screen with the quad.
void BM_FluidPass(benchmark::State& state) {
    Lab lab(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Measure(state, [&lab] { lab.RenderOnly(); });
    Report(state, lab);
}

/// Only the drawing, with the same particles as plain sprites on the screen.
void BM_SpritePass(benchmark::State& state) {
    Lab lab(static_cast<int>(state.range(0)), 256);
    lab.UsePlainSprites();
    Measure(state, [&lab] { lab.RenderOnly(); });
    Report(state, lab);
}

void FluidArgs(benchmark::internal::Benchmark* b) {
    for (int n : {1000, 2000}) {
        for (int sample : {128, 256}) b->Args({n, sample});
    }
    b->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

/// The whole frame on a smaller phone screen, 360 x 640.
void BM_FluidFrameSmallScreen(benchmark::State& state) {
    Lab lab(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 640);
    for (auto _ : state) lab.Frame();
    Report(state, lab);
}

BENCHMARK(BM_FluidFrame)->Apply(FluidArgs);
BENCHMARK(BM_FluidFrameSmallScreen)->Args({2000, 256})->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FluidPass)->Apply(FluidArgs);
BENCHMARK(BM_SpritePass)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunDrawingBenchmarks(argc, argv, SharedGpu());
}

/*
 * Builds the pour scene, opens its valve and steps it for a fixed 40 s of game time, timing the
 * frames with a real clock. The verdict comes from the particles' final state, read through the
 * valve. The looks sheet is made last, because it loads other scenes on the same runtime.
 */
#include "app/demos/LiquidDemo.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/demos/LiquidLooksSheet.h"
#include "content/scenes/LiquidDemo.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"

namespace app {

int RunLiquidDemo(engine::Runtime& runtime) {
    using Clock = std::chrono::steady_clock;
    using Scene = content::LiquidDemoScene;
    constexpr double kFrame = 1.0 / 60.0;

    Scene built;
    engine::SceneEntry entry;
    entry.name = content::kLiquidDemoScene;
    // Runs inside LoadSceneNow and hands the scene's handles out through `built`, which is empty
    // until then.
    entry.build = [&built](engine::Scene& scene) { built = content::BuildLiquidDemo(scene); };
    runtime.LoadSceneNow(entry);
    runtime.frame(kFrame);
    liquid::Hydrell_Spawner* valve = built.valve.Get();
    if (valve == nullptr) return 1;
    valve->Spawn();

    auto live = [&] {
        int n = 0;
        for (int i = 0; i < Scene::kParticles; ++i)
            if (auto* p = valve->ParticleAt(i); p != nullptr && p->Active()) ++n;
        return n;
    };
    // Counts active particles whose centre is below the floor or beyond a side wall, wall
    // thickness included. Height is not limited, so a particle above the rim still counts as
    // inside.
    auto escaped = [&] {
        int n = 0;
        for (int i = 0; i < Scene::kParticles; ++i) {
            auto* p = valve->ParticleAt(i);
            if (p == nullptr || !p->Active()) continue;
            engine::Vector3 at = p->transform().position();
            if (at.y < -Scene::kWall || at.x < -Scene::kGlass.x / 2 - Scene::kWall ||
                at.x > Scene::kGlass.x / 2 + Scene::kWall) {
                ++n;
            }
        }
        return n;
    };

    std::printf("time_s  live  DropsUsed  frame_ms\n");
    const int framesPerSecond = 60;
    const int seconds = 40;  // about 34 s of pouring (waits end on frame boundaries), then rest
    for (int second = 1; second <= seconds; ++second) {
        double spent = 0;
        for (int f = 0; f < framesPerSecond; ++f) {
            // Only the frame call is timed; counting and printing stay outside.
            auto start = Clock::now();
            runtime.frame(kFrame);
            spent += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        std::printf("%6d  %4d  %9d  %8.3f\n", second, live(), valve->DropsUsed,
                    spent / framesPerSecond);
    }
    int lost = escaped();
    std::printf("particles outside the glass: %d\n", lost);
    // The live count is needed too: a particle that left and went inactive is skipped by
    // escaped(), but leaves live() short of kParticles.
    const bool poured = lost == 0 && live() == Scene::kParticles;
    std::filesystem::create_directories("out");
    const bool saved = SaveLiquidLooksSheet(runtime, "out/liquid-looks.png");
    return poured && saved ? 0 : 1;
}

}  // namespace app

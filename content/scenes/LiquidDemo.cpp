/*
 * Builds the pouring demo: the glass first, then a spawner 2 units below its rim, at y = 38,
 * returned as the valve.
 */
#include "content/scenes/LiquidDemo.h"

#include "liquid/Hydrell_Spawner.h"
#include "liquid/PourScene.h"

namespace content {

LiquidDemoScene BuildLiquidDemo(engine::Scene&) {
    liquid::BuildContainer(LiquidDemoScene::kGlass, LiquidDemoScene::kWall);
    LiquidDemoScene built;
    built.valve = engine::Ref<liquid::Hydrell_Spawner>(liquid::BuildPourSpawner(
        LiquidDemoScene::kParticles, {0, LiquidDemoScene::kGlass.y - 2}, 0.02f, 5));
    return built;
}

}  // namespace content

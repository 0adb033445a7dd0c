#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Scene;
}
namespace liquid {
class Hydrell_Spawner;
}

namespace content {

inline constexpr const char* kLiquidDemoScene = "LiquidDemo";

/// What the liquid demo's scene is made of, for the code that measures it.
struct LiquidDemoScene {
    static constexpr int kParticles = 1000;
    static constexpr engine::Vector2 kGlass{24, 40};
    static constexpr float kWall = 1;
    engine::Ref<liquid::Hydrell_Spawner> valve;
};

/// An open glass of kGlass inner size (floor top at y = 0) under a valve that pours kParticles
/// particles, one every 0.02 s, once it is told to spawn.
LiquidDemoScene BuildLiquidDemo(engine::Scene& scene);

}  // namespace content

#pragma once

#include <optional>

#include "content/props/Props.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kLiquidLabScene = "LiquidLab";

/// What the sandbox is built with; the defaults are the scene a person plays with.
struct LiquidLabSettings {
    /// Enough that a held valve recycles dead particles before its pool runs dry: at least the
    /// pour rate times the particles' life.
    int particlesPerValve = 240;
    /// Scales the glass, the valves and the view together; the particles keep their size.
    float scale = 1;
    /// Width in pixels of the texture the particles are drawn into.
    int sampleSize = 256;
    /// Seconds at the start during which the valves pour by themselves, one after the other.
    float introPourSeconds = 4.5f;
    /// Of each particle; 0 or less keeps poured liquid until the glass is drained (and a held
    /// valve stops once its pool is out).
    float particleLifeTime = 14;
    float delayBetweenParticles = 0.06f;
    /// World units per second out of the spout.
    float pourSpeed = 6;
    /// The prop on the shelf at the start; empty takes SetLiquidLabShelf's choice.
    std::optional<props::PropKind> shelf;
};

/// The inside of the glass in world units.
struct LiquidLabGlass {
    float innerHalfWidth = 0;
    float floorY = 0;
    float height = 0;
};
LiquidLabGlass GlassOf(const LiquidLabSettings& settings);

/// Registers "LiquidLab": a glass on a table under three valves, each a liquid of its own
/// colour and look.
void RegisterLiquidLab();
void BuildLiquidLab(engine::Scene& scene, const LiquidLabSettings& settings = {});

}  // namespace content

#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "liquid/HydrellTypes.h"

namespace engine {
class Material;
}
namespace liquid {
class Hydrell_Spawner;
}

namespace content::props {

/// What the props' liquid spawners pour: the scene's sized particle and its fluid material, so
/// prop liquids draw and level with the scene's own.
struct PropLiquid {
    /// A particle template registered with RegisterSizedParticle.
    std::string particleTemplate;
    /// The fluid quad's material; null leaves the spawner's default.
    std::shared_ptr<engine::Material> material;
    /// Null gives the props' slippery default.
    engine::PhysicsMaterial2DRef physics;
    float colliderRadius = 0.43f;
    float size = 1;
    /// Pool size of each spawner.
    int particles = 160;
    float lifeTime = 10;
    /// The scene's look, so a prop's liquid draws like the liquid beside it.
    liquid::EnumTypes look = liquid::EnumTypes::Glossy;
};

/// Sets up `spawner` to pour `liquid` in `fill`: off until a prop turns it on.
void ConfigureSpawner(liquid::Hydrell_Spawner& spawner, const PropLiquid& liquid,
                      engine::Color fill);

}  // namespace content::props

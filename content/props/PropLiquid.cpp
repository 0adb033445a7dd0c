/*
 * Copies a scene's liquid settings into a spawner, adding the values that the props share. Callers
 * may override fields afterwards, as the jets and the water tap do.
 */
#include "content/props/PropLiquid.h"

#include "engine/core/Assets.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

void ConfigureSpawner(liquid::Hydrell_Spawner& spawner, const PropLiquid& liquid,
                      engine::Color fill) {
    spawner.DropObject = engine::Assets::Template(liquid.particleTemplate);
    spawner.SimulateOnAwake = false;
    spawner.DropCount = liquid.particles;
    spawner.DelayBetweenParticles = 0.05f;
    spawner.Speed = 3;
    spawner.LifeTime = liquid.lifeTime;
    spawner.size = liquid.size;
    spawner.ColliderSize = liquid.colliderRadius;
    spawner.FillColor = fill;
    // Halfway from the fill to white: {0.3, 0.7, 1} gives {0.65, 0.85, 1}.
    spawner.StrokeColor = engine::Color::Lerp(fill, engine::Color::white(), 0.5f);
    spawner.TintColor = fill;
    spawner.LinearDrag = 0.3f;
    spawner.TrailStartSize = 0;
    spawner.HydrellType = liquid.look;
    if (liquid.material) spawner.WaterMaterial = liquid.material;
    if (liquid.physics) {
        spawner.PhysicMat = liquid.physics;
    } else {
        // Liquid slides rather than heaps.
        auto slippery = std::make_shared<engine::PhysicsMaterial2D>();
        // Made anew on each call, so changing one spawner's fallback material leaves the others
        // alone.
        slippery->friction = 0;
        slippery->bounciness = 0;
        spawner.PhysicMat = slippery;
    }
}

}  // namespace content::props

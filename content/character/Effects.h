#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace content::character {

struct Figure;

/// The particle effects of the reactions. All but the last task's start inactive; the handler
/// turns each on when its reaction comes.
struct Effects {
    engine::Ref<engine::ParticleSystem> lastTask;
    engine::Ref<engine::ParticleSystem> ice;
    engine::Ref<engine::ParticleSystem> gold;
    engine::Ref<engine::ParticleSystem> vomit;
    engine::Ref<engine::ParticleSystem> crying;
    engine::Ref<engine::ParticleSystem> cheese;
};

/// Sparkles, snow and coins fill the room from above; the sprays leave the figure's face.
Effects BuildEffects(engine::GameObject& room, const Figure& figure);

}  // namespace content::character

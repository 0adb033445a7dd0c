#pragma once

namespace engine {
class GameObject;
}

namespace liquid {

inline constexpr const char* kParticleTemplateName = "liquid/MetaballParticle";

/// Registers the default particle template (sprite, trail, body, circle collider and
/// MetaballParticleClass; tag "Metaball_liquid", layer "Water"). Safe to call more than once.
void RegisterParticleTemplate();
/// The current runtime's particle template, registered on first use.
engine::GameObject& ParticleTemplate();

}  // namespace liquid

#pragma once

namespace engine {
class GameObject;
}

namespace liquid {

inline constexpr const char* kParticleTemplateName = "liquid/MetaballParticle";
/// The template's collider radius in its own units (a spawner's `ColliderSize` default).
inline constexpr float kTemplateColliderRadius = 0.95f;
/// The particle's picture spans this many collider diameters: touching particles merge into one
/// body and a settled row reads as a flat surface. Smaller gives beads, larger a blurred blob
/// that reaches into the walls.
inline constexpr float kPicturePerDiameter = 2.1f;

/// Registers the default particle template (sprite, trail, body, circle collider and
/// MetaballParticleClass; tag "Metaball_liquid", layer "Water"). Safe to call more than once.
void RegisterParticleTemplate();
/// The current runtime's particle template, registered on first use.
engine::GameObject& ParticleTemplate();

}  // namespace liquid

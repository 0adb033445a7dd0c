#pragma once

#include <vector>

#include "content/templates/GlassProfile.h"

namespace engine {
class GameObject;
}

namespace content::templates {

/// How thick the colliders of a glass are: the liquid steps without continuous collision, so a
/// wall must be thicker than the way a fast particle travels in one step plus its radius.
inline constexpr float kGlassColliderThickness = 0.9f;

/// The drawn liquid reaches this far past its particles' colliders, so the colliders stand this
/// far inside the drawn walls: the liquid then shows inside the glass, never through its walls.
inline constexpr float kLiquidInset = 0.32f;

/// The room the liquid's particles have: the drawn inside, shrunk by kLiquidInset.
GlassProfile LiquidSpace(const GlassProfile& profile);

/// The convex pieces that hold the liquid: the floor and one quad per wall segment on each side,
/// reaching outwards from the liquid's room.
std::vector<std::vector<engine::Vector2>> GlassWallPieces(
    const GlassProfile& profile, float thickness = kGlassColliderThickness);

/// Adds a static child "Walls" with one polygon collider per piece.
void AddGlassColliders(engine::GameObject& root, const GlassProfile& profile);

}  // namespace content::templates

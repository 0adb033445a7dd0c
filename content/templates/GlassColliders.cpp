/*
 * Turns a glass's inner outline into static polygon colliders that hold the liquid. LiquidSpace
 * shrinks the outline, GlassWallPieces builds a floor slab and mirrored wall quads around that
 * room, and AddGlassColliders puts them all on one child object.
 */
#include "content/templates/GlassColliders.h"

#include <algorithm>

#include "content/templates/ItemLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace content::templates {

using engine::Vector2;

GlassProfile LiquidSpace(const GlassProfile& profile) {
    GlassProfile room = profile;
    if (profile.inner.size() < 2) return room;
    room.inner = OffsetOutwards(profile.inner, -kLiquidInset);
    // The offset moves the end points along their normals, which also shifts their heights, so
    // both are set again: a floor at 1.0 becomes 1.32 and the rim keeps its height.
    room.inner.front().y = profile.FloorY() + kLiquidInset;
    room.inner.back().y = profile.RimY();
    // Keeps the half width positive, so the mirrored sides cannot cross in a narrow glass.
    for (Vector2& p : room.inner) p.x = std::max(p.x, 0.1f);
    return room;
}

std::vector<std::vector<Vector2>> GlassWallPieces(const GlassProfile& profile, float thickness) {
    std::vector<std::vector<Vector2>> pieces;
    if (profile.inner.size() < 2) return pieces;
    const std::vector<Vector2> right = LiquidSpace(profile).inner;
    // Measured from the drawn wall, not from the room, so a quad is about `thickness` plus
    // kLiquidInset thick. OffsetOutwards returns one point per input point, which lets the loop
    // below pair both lines by index.
    const std::vector<Vector2> outer = OffsetOutwards(profile.inner, thickness);
    const float floorY = right.front().y;
    // The floor reaches under both walls' lowest quads, so the corners have no gap.
    const float floorHalf = right.front().x + thickness;
    pieces.push_back({{-floorHalf, floorY - thickness},
                      {floorHalf, floorY - thickness},
                      {floorHalf, floorY},
                      {-floorHalf, floorY}});
    for (size_t i = 0; i + 1 < right.size(); ++i) {
        for (float side : {1.0f, -1.0f}) {
            // Mirroring reverses the winding: right-hand quads run counter-clockwise, left-hand
            // ones clockwise.
            auto mirror = [side](Vector2 p) { return Vector2{p.x * side, p.y}; };
            pieces.push_back(
                {mirror(right[i]), mirror(outer[i]), mirror(outer[i + 1]), mirror(right[i + 1])});
        }
    }
    return pieces;
}

void AddGlassColliders(engine::GameObject& root, const GlassProfile& profile) {
    engine::GameObject& walls = engine::GameObject::Create("Walls", root);
    walls.layer = engine::LayerMask::NameToLayer(kItemLayer);
    // Liquid slides down glass: no friction, no bounce.
    auto glassy = std::make_shared<engine::PhysicsMaterial2D>();
    glassy->friction = 0;
    glassy->bounciness = 0;
    // An outline of two points gives three colliders, the floor and two walls, all sharing one
    // material.
    for (auto& piece : GlassWallPieces(profile)) {
        auto collider = walls.AddComponent<engine::PolygonCollider2D>();
        collider->SetPoints(std::move(piece));
        collider->SetSharedMaterial(glassy);
    }
}

}  // namespace content::templates

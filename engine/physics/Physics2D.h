/*
 * Forwards calls to the PhysicsWorld that PhysicsWorld::Get returns and keeps no state of its own.
 * Since even a getter goes through Get, merely asking for the gravity can add the world and its
 * step callback to the runtime. Settings changed here belong to the runtime that is current at the
 * time of the call.
 */
#pragma once

#include <span>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// Game-facing shortcuts to the current runtime's PhysicsWorld (created on first use).
class Physics2D {
public:
    static Vector2 gravity() { return PhysicsWorld::Get().gravity(); }
    static void SetGravity(Vector2 g) { PhysicsWorld::Get().SetGravity(g); }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore);
    }
    static bool GetIgnoreLayerCollision(int a, int b) {
        return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b);
    }
    static uint32_t GetLayerCollisionMask(int layer) {
        return PhysicsWorld::Get().GetLayerCollisionMask(layer);
    }
    // The default mask has all 32 bits set, so no layer is left out unless the caller narrows it.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, uint32_t mask = 0xFFFFFFFFu) {
        return PhysicsWorld::Get().Linecast(start, end, mask);
    }
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                                uint32_t mask = 0xFFFFFFFFu) {
        return PhysicsWorld::Get().Raycast(origin, direction, distance, mask);
    }
    static int OverlapCircle(Vector2 point, float radius, std::span<Ref<Collider2D>> results,
                             uint32_t mask = 0xFFFFFFFFu) {
        return PhysicsWorld::Get().OverlapCircle(point, radius, results, mask);
    }
    static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Ref<Collider2D>> results) {
        return PhysicsWorld::Get().OverlapCollider(collider, filter, results);
    }
};

}  // namespace engine

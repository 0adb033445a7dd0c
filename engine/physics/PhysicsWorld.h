#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

/// The runtime's Box2D world, stepped once per physics step. A step runs in phases: bodies pick up
/// transforms moved since the last step, Box2D steps (contacts are only recorded), transforms
/// follow the bodies, then the recorded contacts are delivered to both objects' components.
class PhysicsWorld final : public RuntimeSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current runtime's world, added to it on first use.
    static PhysicsWorld& Get();
    /// Null when the current runtime has no world yet (or there is no runtime).
    static PhysicsWorld* Find();

    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    int velocityIterations = 8;
    int positionIterations = 3;
    /// Continuous collision of dynamic bodies against static ones (Box2D's time of impact).
    bool continuousPhysics() const;
    void SetContinuousPhysics(bool enabled);
    /// Whether queries report triggers (line casts and circle overlaps).
    bool queriesHitTriggers = true;

    // Layers: a symmetric matrix of which layers collide; all collide at first.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    uint32_t GetLayerCollisionMask(int layer) const;
    void SetLayerCollisionMask(int layer, uint32_t mask);

    // Queries; result buffers are filled from the front and counts limited by their length.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                         uint32_t layerMask = 0xFFFFFFFFu) const;
    RaycastHit2D Linecast(Vector2 start, Vector2 end, uint32_t layerMask = 0xFFFFFFFFu) const;
    int OverlapCircle(Vector2 point, float radius, std::span<Ref<Collider2D>> results,
                      uint32_t layerMask = 0xFFFFFFFFu) const;
    /// Colliders overlapping the given one (itself excluded).
    int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                        std::span<Ref<Collider2D>> results) const;

    /// One step of dt game seconds; the runtime's physics phase calls it once per fixed step.
    void PhysicsStep(float dt);

    int bodyCount() const;
    /// For engine internals and measurements.
    b2World& native();

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void RegisterStatic(Collider2D& collider);
    void UnregisterStatic(Collider2D& collider);
    void RefilterAll();
    void SyncBeforeStep();
    void SyncAfterStep();
    void DeliverContacts();

    std::unique_ptr<Impl> impl_;
    std::array<uint32_t, 32> layerMasks_;
    Connection phase_;
};

}  // namespace engine

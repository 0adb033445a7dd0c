#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/detail/ShapeDesc.h"
#include "engine/physics/detail/Unshared.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// A 2D shape in its object's local space. It belongs to the nearest Rigidbody2D on its object or a
/// parent; without one it is static and follows its transform (position, rotation and scale).
class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    /// Overrides the body's material; may be null.
    const PhysicsMaterial2DRef& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2DRef material);

    /// The body it is attached to, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// World-space box around the shape, computed from the transform (also while not simulated).
    Bounds2D bounds() const;
    /// Part of the simulation right now.
    bool IsSimulated() const { return !state_->fixtures.empty(); }

    /// Layers of the other colliders whose contacts and triggers reach the components of this
    /// collider's objects (all by default). Contacts that neither side hears are not recorded,
    /// which spares crowds of bodies that nobody listens to; a change applies to contacts that
    /// begin or end afterwards.
    uint32_t callbackLayers() const { return callbackLayers_; }
    void SetCallbackLayers(uint32_t layerMask) { callbackLayers_ = layerMask; }

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    /// The shape as convex pieces in local space, offset applied.
    virtual void AppendShapes(std::vector<detail::ShapeDesc>& out) const = 0;
    /// Rebuilds the simulated shape after a property change.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    struct State {
        std::vector<b2Fixture*> fixtures;
        b2Body* body = nullptr;
        Rigidbody2D* attached = nullptr;
        bool ownsBody = false;
        bool built = false;        // enabled and live: shapes exist if they are valid
        bool onBodyObject = true;  // on the same object as its body
        int staticIndex = -1;
        int builtLayer = 0;
        Vector3 builtScale;
        Vector3 builtLocalPosition;  // relative pose, for colliders on a child of the body
        Vector3 syncedWorldPosition;
        float syncedAngle = 0;
    };

    void Build();
    void DestroyFixtures();
    /// The body was destroyed under the collider: drop handles without touching Box2D.
    void ForgetFixtures();
    void ApplyMaterial();
    const PhysicsMaterial2D& EffectiveMaterial() const;

    bool isTrigger_ = false;
    uint32_t callbackLayers_ = 0xFFFFFFFFu;
    Vector2 offset_;
    PhysicsMaterial2DRef material_;
    detail::Unshared<State> state_;
};

}  // namespace engine

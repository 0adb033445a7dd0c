#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/detail/Unshared.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Bit flags of the axes a body may not move along.
enum RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};

enum class ForceMode2D { Force, Impulse };

/// A simulated body. Its object's transform follows the body after each physics step; setting the
/// transform (or Rigidbody2D::SetPosition) moves the body before the next one. Colliders on the
/// object and its children belong to it. Angles are degrees; drag scales velocity by
/// 1 / (1 + drag × dt) each step.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() { SkipFrameCallbacks(); }

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);
    /// Moves the body there over the next step, colliding on the way.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// With auto mass the colliders' areas (density 1) give the mass.
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool automatic);
    float mass() const;
    /// Used while useAutoMass is false.
    void SetMass(float mass);

    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & FreezeRotation) != 0; }
    void SetFreezeRotation(bool freeze);
    /// Whether the transform takes the body's angle after each step (on by default). Round bodies
    /// whose turning nobody sees may turn it off to save the work; the body still turns, and a
    /// teleport through the transform still sets its angle.
    bool transformFollowsRotation() const { return followRotation_; }
    void SetTransformFollowsRotation(bool follow) { followRotation_ = follow; }

    /// Used by colliders of this body that have no material of their own; may be null.
    const PhysicsMaterial2DRef& sharedMaterial() const { return material_; }
    void SetSharedMaterial(PhysicsMaterial2DRef material);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsSleeping() const;
    void WakeUp();

    /// Colliders currently attached to this body.
    int attachedColliderCount() const { return static_cast<int>(state_->colliders.size()); }
    /// Whether a Box2D body exists (the object has been active at least once).
    bool HasBody() const { return state_->body != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class PhysicsWorld;

    struct State {
        b2Body* body = nullptr;
        // The object's transform, kept so the syncs around each step need not look it up.
        Transform* transform = nullptr;
        std::vector<Collider2D*> colliders;
        int registryIndex = -1;
        // Transform values written after the last step: a difference means someone moved it.
        Vector3 syncedLocalPosition;
        Quaternion syncedLocalRotation;
        Vector3 syncedWorldPosition;
        Quaternion syncedWorldRotation;
        float writtenAngle = 0;
        Vector2 lockedPosition;
        bool moveTarget = false;
        Vector2 moveTargetPosition;
        bool moveRotation = false;
        float moveTargetAngle = 0;
        Vector2 velocityBeforeMove;
        float angularVelocityBeforeMove = 0;
    };

    void CreateBody();
    void ApplyMass();
    void ApplyAllMaterials();
    void TeleportToTransform();
    void StoreSynced();
    void AttachColliders();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useAutoMass_ = true;
    float mass_ = 1;
    int constraints_ = None;
    bool followRotation_ = true;
    PhysicsMaterial2DRef material_;
    detail::Unshared<State> state_;
};

}  // namespace engine

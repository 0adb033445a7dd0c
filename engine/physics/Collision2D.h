#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;
    /// Points from the other collider towards the receiver.
    Vector2 normal;
    float separation = 0;
    /// The other object's collider.
    Ref<Collider2D> collider;
    /// The receiver's collider.
    Ref<Collider2D> otherCollider;
};

/// One contact as the receiving object sees it: `collider` is the other object's.
struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
    /// Velocity of the other body relative to the receiver's.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The other object, or null once it is gone.
    GameObject* gameObject() const;
};

}  // namespace engine

/*
 * Mirrors a component's settings into a Box2D body, which is created on the first enable, switched
 * off on disable and destroyed with the component. Before the body exists, setters store values in
 * fields or move the transform, and CreateBody builds the body from both. From then on position,
 * rotation and velocity are read back from Box2D. Moves made through the transform reach the body
 * in TeleportToTransform, and StoreSynced notes the transform values on which both sides agree.
 * Public angles are degrees, while Box2D and the stored angles in state_ use radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Box2DConvert.h"

namespace engine {

using detail::FromB2;
using detail::ToB2;

namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

// Builds the body from the transform and the stored fields. Mass is not part of the definition;
// ApplyMass handles it separately.
void Rigidbody2D::CreateBody() {
    PhysicsWorld& world = PhysicsWorld::Get();
    Transform& t = transform();
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = ToB2(Vector2(t.position()));
    def.angle = detail::ZAngle(t.rotation());
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation();
    // Leads from a Box2D body back to its component, so the component must stay at this address
    // while the body lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    state_->body = world.native().CreateBody(&def);
    state_->transform = &t;
    state_->lockedPosition = FromB2(def.position);
    state_->writtenAngle = def.angle;
    world.Register(*this);
    StoreSynced();
}

void Rigidbody2D::OnEnable() {
    if (state_->body == nullptr) {
        CreateBody();
    } else {
        // The body outlived the disable but the transform may have moved since, so the body is
        // placed again.
        state_->body->SetEnabled(true);
        TeleportToTransform();
    }
    // Runs last because colliders can only move onto a body that exists.
    AttachColliders();
}

void Rigidbody2D::OnDisable() {
    if (state_->body == nullptr) return;
    // Forces and collisions change the velocity inside Box2D, so the fields are refreshed here,
    // with the angular part turned back into degrees.
    velocity_ = FromB2(state_->body->GetLinearVelocity());
    angularVelocity_ = state_->body->GetAngularVelocity() * Mathf::Rad2Deg;
    state_->body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (state_->body == nullptr) return;
    // The loop walks a copy, so it stays valid even if a collider changes the body's list while
    // letting go.
    auto colliders = state_->colliders;
    // DestroyBody also destroys the body's fixtures, so colliders must drop their pointers to them
    // first.
    for (Collider2D* c : colliders) c->ForgetFixtures();
    state_->colliders.clear();
    // When there is no world any more, nothing is destroyed through it and only the pointer is
    // cleared.
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        world->Unregister(*this);
        world->native().DestroyBody(state_->body);
    }
    state_->body = nullptr;
}

void Rigidbody2D::AttachColliders() {
    // Colliders that were static until this body existed move onto it; the others build when
    // they are enabled themselves.
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
        // Skips colliders already attached here, those not yet built, and those whose parent
        // lookup yields another body, such as one nested on a child.
        if (c->state_->attached != this && c->state_->built &&
            c->gameObject().GetComponentInParent<Rigidbody2D>() == this)
            c->Build();
    }
}

// Puts the body where the transform is. SetTransform in Box2D jumps there without colliding on the
// way and leaves the velocity alone. The locked position and written angle move along, or they
// would still describe the old place.
void Rigidbody2D::TeleportToTransform() {
    if (state_->body == nullptr) return;
    Transform& t = transform();
    b2Vec2 p = ToB2(Vector2(t.position()));
    float angle = detail::ZAngle(t.rotation());
    state_->body->SetTransform(p, angle);
    state_->lockedPosition = FromB2(p);
    state_->writtenAngle = angle;
    StoreSynced();
}

void Rigidbody2D::StoreSynced() {
    Transform& t = transform();
    state_->syncedLocalPosition = t.localPosition();
    state_->syncedLocalRotation = t.localRotation();
    // World values are refreshed only for kinematic and static bodies; for a dynamic one these two
    // fields keep whatever they held before.
    if (type_ != RigidbodyType2D::Dynamic) {
        state_->syncedWorldPosition = t.position();
        state_->syncedWorldRotation = t.rotation();
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    // Set before the calls below, because ApplyMass and StoreSynced both branch on type_.
    type_ = type;
    if (state_->body == nullptr) return;
    state_->body->SetType(ToB2(type));
    // Box2D recomputes the mass from the fixtures when the type changes, so a manual mass has to
    // be put back afterwards.
    ApplyMass();
    // A body that was dynamic until now has outdated synced world values, which this refreshes.
    StoreSynced();
}

Vector2 Rigidbody2D::position() const {
    return state_->body != nullptr ? FromB2(state_->body->GetPosition())
                                   : Vector2(transform().position());
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform& t = transform();
    // The body has no depth, so the transform's own z is carried over.
    t.SetPosition({p.x, p.y, t.position().z});
    if (state_->body != nullptr) TeleportToTransform();
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap the angle: a body that has made two full turns reports 720 degrees.
    float radians =
        state_->body != nullptr ? state_->body->GetAngle() : detail::ZAngle(transform().rotation());
    return radians * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    transform().SetRotation(Quaternion::Euler(0, 0, degrees));
    if (state_->body != nullptr) TeleportToTransform();
}

// With a body this only notes a target, and a later call replaces one still pending. Without a
// body there is nothing to steer, so the transform jumps at once.
void Rigidbody2D::MovePosition(Vector2 p) {
    if (state_->body == nullptr) {
        SetPosition(p);
        return;
    }
    state_->moveTarget = true;
    state_->moveTargetPosition = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (state_->body == nullptr) {
        SetRotation(degrees);
        return;
    }
    state_->moveRotation = true;
    state_->moveTargetAngle = degrees * Mathf::Deg2Rad;
}

Vector2 Rigidbody2D::velocity() const {
    return state_->body != nullptr ? FromB2(state_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    b2Body* body = state_->body;
    // A static body does not move, so the value is only stored.
    if (body == nullptr || type_ == RigidbodyType2D::Static) return;
    b2Vec2 current = body->GetLinearVelocity();
    // Setting an unchanged velocity would wake a sleeping body.
    if (current.x == v.x && current.y == v.y) return;
    body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return state_->body != nullptr ? state_->body->GetAngularVelocity() * Mathf::Rad2Deg
                                   : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    b2Body* body = state_->body;
    if (body == nullptr || type_ == RigidbodyType2D::Static) return;
    // Box2D would still integrate the angle of a body with fixed rotation.
    float w = freezeRotation() ? 0.0f : degreesPerSecond * Mathf::Deg2Rad;
    // As with the linear velocity, an unchanged value is not written, so that a sleeping body
    // stays asleep.
    if (body->GetAngularVelocity() != w) body->SetAngularVelocity(w);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (scale == gravityScale_) return;
    gravityScale_ = scale;
    if (state_->body != nullptr) state_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    if (drag == drag_) return;
    // Negative drag would speed the body up, so -1 is stored as 0.
    drag_ = std::max(0.0f, drag);
    if (state_->body != nullptr) state_->body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (drag == angularDrag_) return;
    angularDrag_ = std::max(0.0f, drag);
    if (state_->body != nullptr) state_->body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    if (automatic == useAutoMass_) return;
    useAutoMass_ = automatic;
    ApplyMass();
}

float Rigidbody2D::mass() const {
    // Box2D reports zero mass for static and kinematic bodies, so those return the stored value
    // instead.
    if (state_->body != nullptr && type_ == RigidbodyType2D::Dynamic)
        return state_->body->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    if (mass == mass_) return;
    // The floor keeps the mass positive; Box2D would turn a mass of zero into 1.
    mass_ = std::max(1e-4f, mass);
    // Under auto mass the value just waits in mass_ until SetUseAutoMass(false) applies it.
    if (!useAutoMass_) ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    b2Body* body = state_->body;
    if (body == nullptr || type_ != RigidbodyType2D::Dynamic) return;
    // Starts again from the mass the fixtures give, so repeated calls do not scale an already
    // scaled result.
    body->ResetMassData();
    if (useAutoMass_) return;
    b2MassData data;
    body->GetMassData(&data);
    float centreTerm = b2Dot(data.center, data.center);
    // Box2D gives inertia about the body's origin. The part due to the centre's distance is taken
    // off, the rest is scaled by the mass ratio, and the distance part is added again for the new
    // mass. With mass 2, centre (1, 0) and inertia 2.5, the rest is 0.5; a mass_ of 6 makes the
    // ratio 3 and the new inertia 0.5 * 3 + 6 * 1 = 7.5.
    float inertiaAtCentre = data.I - data.mass * centreTerm;
    float ratio = data.mass > 0 ? mass_ / data.mass : 0;
    data.I = inertiaAtCentre * ratio + mass_ * centreTerm;
    data.mass = mass_;
    body->SetMassData(&data);
}

void Rigidbody2D::SetConstraints(int constraints) {
    // Drops bits outside the known flags, so 12 becomes 4.
    constraints &= FreezeAll;
    if (constraints == constraints_) return;
    // XOR leaves the bits that differ: going from 3 to 7 gives 4, so rotation changed.
    bool rotationChanged = ((constraints ^ constraints_) & FreezeRotation) != 0;
    constraints_ = constraints;
    b2Body* body = state_->body;
    if (body == nullptr) return;
    // Frozen axes are pinned to where the body is now, not to where an earlier lock was set.
    state_->lockedPosition = FromB2(body->GetPosition());
    if (rotationChanged) {
        body->SetFixedRotation(freezeRotation());
        ApplyMass();  // Box2D recomputes the mass when rotation is fixed or freed
    }
    if ((constraints_ & FreezePosition) != 0) {
        // Motion already under way on a newly frozen axis is removed, while the other axis keeps
        // its speed.
        b2Vec2 v = body->GetLinearVelocity();
        if ((constraints_ & FreezePositionX) != 0) v.x = 0;
        if ((constraints_ & FreezePositionY) != 0) v.y = 0;
        body->SetLinearVelocity(v);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    // Position flags survive: 3 becomes 7 when freezing, and 7 goes back to 3 when freeing.
    SetConstraints(freeze ? (constraints_ | FreezeRotation) : (constraints_ & ~FreezeRotation));
}

void Rigidbody2D::SetSharedMaterial(PhysicsMaterial2DRef material) {
    if (material == material_) return;
    material_ = std::move(material);
    ApplyAllMaterials();
}

void Rigidbody2D::ApplyAllMaterials() {
    for (Collider2D* c : state_->colliders) c->ApplyMaterial();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* body = state_->body;
    if (body == nullptr || type_ != RigidbodyType2D::Dynamic) return;
    // An impulse changes the velocity at once, whereas a force acts over the next step. The true
    // argument wakes a sleeping body.
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = state_->body;
    if (body == nullptr || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse)
        body->ApplyAngularImpulse(torque, true);
    else
        body->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsSleeping() const {
    return state_->body != nullptr && !state_->body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (state_->body != nullptr) state_->body->SetAwake(true);
}

}  // namespace engine

/*
 * Runs a Box2D world for the engine and translates between its fixtures and contacts and the
 * engine's colliders and components. Fixtures carry their Collider2D in user data, which is how
 * contacts and queries get back to engine objects. Impl is both contact listener and contact
 * filter: it queues events, and DeliverContacts empties the queue once transforms are up to date.
 * The synced poses kept in the State structs let SyncBeforeStep detect what game code moved, so
 * SyncAfterStep must refresh them after its own writes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DConvert.h"

namespace engine {

using detail::FromB2;
using detail::ToB2;

namespace {

// Gives null for a fixture whose user data was left at zero, so callers test the result before
// using it.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

/// What happened between two colliders during a step, delivered after it.
struct ContactEvent {
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    Kind kind = Kind::CollisionEnter;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    Vector2 normal;  // from a to b
    Vector2 points[2];
    float separations[2] = {0, 0};
    int pointCount = 0;
    // Copied when the contact is recorded, because the solver may have changed the bodies'
    // velocities by the time the event is delivered.
    Vector2 velocityA;
    Vector2 velocityB;
    // Which sides hear of it, decided when it happened.
    bool toA = false;
    bool toB = false;
};

// Bit n of the callback mask stands for layer n of the other collider: a mask of 0b1000 hears
// layer 3 and nothing else.
bool Hears(const Collider2D& self, int otherLayer) {
    return ((self.callbackLayers() >> otherLayer) & 1u) != 0;
}

// Calls the components of the collider's object and, when the body sits on another object, of the
// body's object. Refs guard against handlers destroying things on the way. The list is borrowed
// from the caller so that a delivery allocates nothing once warmed up.
template <class F>
void DeliverTo(Collider2D& target, std::vector<Ref<Component>>& components, F&& call) {
    GameObject* objects[2] = {&target.gameObject(), nullptr};
    if (Rigidbody2D* rb = target.attachedRigidbody();
        rb != nullptr && &rb->gameObject() != objects[0])
        objects[1] = &rb->gameObject();
    // Receivers are collected before the first call because a handler may add or remove
    // components, which would disturb a direct walk over the object's list. Components added by a
    // handler therefore miss the current event.
    components.clear();
    for (GameObject* o : objects) {
        if (o == nullptr || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) components.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        // Checked again for each component, since an earlier handler may have destroyed this one
        // or deactivated its object.
        if (c != nullptr && c->gameObject().activeInHierarchy()) call(*c);
    }
    components.clear();
}

/// Fills c in place (its contact list keeps its capacity between deliveries).
void MakeCollision(const ContactEvent& e, Collider2D& self, Collider2D& other, bool selfIsA,
                   Collision2D& c) {
    c.collider = &other;
    c.otherCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.otherRigidbody = self.attachedRigidbody();
    // Both values are turned to the receiver's view. With a moving at (3, 0), b at rest and a
    // normal of (1, 0) from a to b, a sees relative velocity (-3, 0) and normal (-1, 0), while b
    // sees (3, 0) and (1, 0).
    Vector2 vSelf = selfIsA ? e.velocityA : e.velocityB;
    Vector2 vOther = selfIsA ? e.velocityB : e.velocityA;
    c.relativeVelocity = vOther - vSelf;
    Vector2 normal = selfIsA ? -e.normal : e.normal;
    // Exit events carry no points, so this empties the list left over from the previous delivery.
    c.contacts.resize(static_cast<size_t>(e.pointCount));
    for (int i = 0; i < e.pointCount; ++i) {
        ContactPoint2D& p = c.contacts[static_cast<size_t>(i)];
        p.point = e.points[i];
        p.normal = normal;
        p.separation = e.separations[i];
        p.collider = c.collider;
        p.otherCollider = c.otherCollider;
    }
}

}  // namespace

// Holds the Box2D side of the world, so the header needs only a forward declaration of b2World. It
// reads the owner's layer matrix when filtering, hence the back reference.
struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    explicit Impl(PhysicsWorld& o) : owner(o), world(b2Vec2(0, -9.81f)) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    // Box2D calls these inside Step (and when fixtures go away); they only record.
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    // Replaces Box2D's default filter, so category and mask bits on fixtures play no part. The
    // layers used are the ones stored at the last build or sync, not the live ones; SyncBeforeStep
    // updates them and refilters. One row of the matrix is enough because the matrix is kept
    // symmetric.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (a == nullptr || b == nullptr) return true;
        int la = a->state_->builtLayer;
        int lb = b->state_->builtLayer;
        return ((owner.layerMasks_[static_cast<size_t>(la)] >> lb) & 1u) != 0;
    }

    void Record(b2Contact* contact, bool begin) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (a == nullptr || b == nullptr) return;
        // A contact that neither side listens to costs nothing more than this test.
        bool toA = Hears(*a, b->state_->builtLayer);
        bool toB = Hears(*b, a->state_->builtLayer);
        if (!toA && !toB) return;
        ContactEvent& e = events.emplace_back();
        e.toA = toA;
        e.toB = toB;
        // One sensor is enough to make the pair a trigger event, for both sides.
        bool trigger = fa->IsSensor() || fb->IsSensor();
        using K = ContactEvent::Kind;
        e.kind = trigger ? (begin ? K::TriggerEnter : K::TriggerExit)
                         : (begin ? K::CollisionEnter : K::CollisionExit);
        e.a = a;
        e.b = b;
        e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
        e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
        // Only a solid contact that begins has useful points. Triggers and exits keep pointCount
        // at 0. The manifold has to be read here, as the contact may be gone or changed by
        // delivery time.
        if (begin && !trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            e.normal = FromB2(wm.normal);
            for (int i = 0; i < e.pointCount; ++i) {
                e.points[i] = FromB2(wm.points[i]);
                e.separations[i] = wm.separations[i];
            }
        }
    }

    PhysicsWorld& owner;
    b2World world;
    // Every registered body stores its own position in this list, and statics works the same way
    // through staticIndex. Code that reorders either list must update those indices, or a later
    // removal takes out the wrong entry.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> statics;
    std::vector<ContactEvent> events;
    // Spare buffers of the delivery, kept for their capacity.
    std::vector<ContactEvent> delivering;
    std::vector<Ref<Component>> receivers;
    std::vector<ContactPoint2D> points;
    std::vector<Collider2D*> rebuild;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
    layerMasks_.fill(0xFFFFFFFFu);
}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr ? rt->FindSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (PhysicsWorld* world = Find()) return *world;
    Runtime& runtime = Runtime::Get();
    // The world is added to the runtime before the phase callback is made, since the callback
    // captures the stored object by reference.
    auto& world = static_cast<PhysicsWorld&>(runtime.AddSystem(std::make_unique<PhysicsWorld>()));
    world.phase_ = runtime.phases().Add(FramePhase::Physics, "physics world",
                                        [&world](float dt) { world.PhysicsStep(dt); });
    return world;
}

b2World& PhysicsWorld::native() {
    return impl_->world;
}

int PhysicsWorld::bodyCount() const {
    return impl_->world.GetBodyCount();
}

Vector2 PhysicsWorld::gravity() const {
    return FromB2(impl_->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 g) {
    impl_->world.SetGravity(ToB2(g));
    // Sleeping bodies are not integrated, so without waking them a resting body would ignore the
    // new gravity until something touched it.
    for (b2Body* b = impl_->world.GetBodyList(); b != nullptr; b = b->GetNext()) b->SetAwake(true);
}

bool PhysicsWorld::continuousPhysics() const {
    return impl_->world.GetContinuousPhysics();
}

void PhysicsWorld::SetContinuousPhysics(bool enabled) {
    impl_->world.SetContinuousPhysics(enabled);
}

// ---- layers ----

namespace {
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error("Layer " + std::to_string(layer) + " is out of range (0..31)");
    return false;
}
}  // namespace

// Writes both halves of the matrix: ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row
// 5. ShouldCollide looks at one row only and depends on this. An invalid layer is logged and
// changes nothing.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    auto ua = static_cast<size_t>(a);
    auto ub = static_cast<size_t>(b);
    if (ignore) {
        layerMasks_[ua] &= ~(1u << b);
        layerMasks_[ub] &= ~(1u << a);
    } else {
        layerMasks_[ua] |= 1u << b;
        layerMasks_[ub] |= 1u << a;
    }
    // Pairs that already touch keep their earlier filter decision until their fixtures are
    // refiltered.
    RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return ((layerMasks_[static_cast<size_t>(a)] >> b) & 1u) == 0;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return ValidLayer(layer) ? layerMasks_[static_cast<size_t>(layer)] : 0u;
}

void PhysicsWorld::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (!ValidLayer(layer)) return;
    // Sets the whole row and mirrors each bit into the other layer's row. For layer 2 and mask
    // 0b1, row 2 ends as 0b1, row 0 gains bit 2 and the other rows lose it.
    for (int other = 0; other < 32; ++other) {
        bool collide = ((mask >> other) & 1u) != 0;
        auto uo = static_cast<size_t>(other);
        auto ul = static_cast<size_t>(layer);
        if (collide) {
            layerMasks_[ul] |= 1u << other;
            layerMasks_[uo] |= 1u << layer;
        } else {
            layerMasks_[ul] &= ~(1u << other);
            layerMasks_[uo] &= ~(1u << layer);
        }
    }
    RefilterAll();
}

void PhysicsWorld::RefilterAll() {
    for (b2Body* b = impl_->world.GetBodyList(); b != nullptr; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
}

// ---- registry ----

void PhysicsWorld::Register(Rigidbody2D& body) {
    body.state_->registryIndex = static_cast<int>(impl_->bodies.size());
    impl_->bodies.push_back(&body);
}

// Removes in constant time by moving the last entry into the gap, so list order is not kept.
// Removing A from [A, B, C] leaves [C, B] with C's index set to 0. A second call finds index -1
// and returns.
void PhysicsWorld::Unregister(Rigidbody2D& body) {
    int i = body.state_->registryIndex;
    if (i < 0) return;
    auto& list = impl_->bodies;
    list[static_cast<size_t>(i)] = list.back();
    list[static_cast<size_t>(i)]->state_->registryIndex = i;
    list.pop_back();
    // Must come last: when the body is itself the last entry, the line that updates the moved
    // entry has just written i back into it.
    body.state_->registryIndex = -1;
}

void PhysicsWorld::RegisterStatic(Collider2D& collider) {
    collider.state_->staticIndex = static_cast<int>(impl_->statics.size());
    impl_->statics.push_back(&collider);
}

// Same removal by swap as for bodies, using staticIndex.
void PhysicsWorld::UnregisterStatic(Collider2D& collider) {
    int i = collider.state_->staticIndex;
    if (i < 0) return;
    auto& list = impl_->statics;
    list[static_cast<size_t>(i)] = list.back();
    list[static_cast<size_t>(i)]->state_->staticIndex = i;
    list.pop_back();
    collider.state_->staticIndex = -1;
}

// ---- the step ----

void PhysicsWorld::PhysicsStep(float dt) {
    // A step without time also skips delivery, so contacts queued by then wait for the next step
    // with a positive dt.
    if (dt <= 0) return;
    // 1. Bodies pick up transforms that game code moved since the last step.
    SyncBeforeStep();
    // 2. Box2D steps; contacts are only recorded meanwhile.
    impl_->world.Step(dt, velocityIterations, positionIterations);
    // 3. Transforms follow the bodies.
    SyncAfterStep();
    // 4. Recorded contacts reach both objects' components.
    DeliverContacts();
}

void PhysicsWorld::SyncBeforeStep() {
    auto& rebuild = impl_->rebuild;
    rebuild.clear();
    float dt = static_cast<float>(Runtime::Get().clock().fixedDeltaTime);
    for (Rigidbody2D* rb : impl_->bodies) {
        Rigidbody2D::State& s = rb->state_.value;
        b2Body* body = s.body;
        if (!body->IsEnabled()) continue;
        Transform& t = *s.transform;
        // Dynamic bodies are compared by local pose, so moving their parent does not teleport
        // them. Other bodies are compared by world pose and do follow a moved parent.
        bool moved = rb->bodyType() == RigidbodyType2D::Dynamic
                         ? (t.localPosition() != s.syncedLocalPosition ||
                            !(t.localRotation() == s.syncedLocalRotation))
                         : (t.position() != s.syncedWorldPosition ||
                            !(t.rotation() == s.syncedWorldRotation));
        if (moved) rb->TeleportToTransform();
        // Stops motion along frozen axes before the solver runs. Contacts can still push the body
        // during the step, which is why SyncAfterStep pins the position as well.
        int frozen = rb->constraints() & FreezePosition;
        if (frozen != 0) {
            b2Vec2 v = body->GetLinearVelocity();
            if ((frozen & FreezePositionX) != 0) v.x = 0;
            if ((frozen & FreezePositionY) != 0) v.y = 0;
            body->SetLinearVelocity(v);
        }
        // A requested move becomes the velocity that covers the remaining distance in one fixed
        // step: 0.5 units at 0.02 seconds gives 25 units per second. The previous velocity is
        // saved and put back after the step.
        if (s.moveTarget) {
            s.velocityBeforeMove = FromB2(body->GetLinearVelocity());
            body->SetLinearVelocity(
                ToB2((s.moveTargetPosition - FromB2(body->GetPosition())) / dt));
        }
        if (s.moveRotation) {
            s.angularVelocityBeforeMove = body->GetAngularVelocity();
            body->SetAngularVelocity((s.moveTargetAngle - body->GetAngle()) / dt);
        }
        for (Collider2D* c : s.colliders) {
            Collider2D::State& cs = c->state_.value;
            if (c->gameObject().layer != cs.builtLayer) {
                cs.builtLayer = c->gameObject().layer;
                for (b2Fixture* f : cs.fixtures) f->Refilter();
            }
            // For a collider on the body's own object a new position moves the whole body, so only
            // scale calls for a rebuild. On a child object a changed local position also shifts
            // the shape relative to the body.
            Transform& ct = cs.onBodyObject ? t : c->transform();
            bool changed = cs.onBodyObject ? ct.localScale() != cs.builtScale
                                           : (ct.lossyScale() != cs.builtScale ||
                                              ct.localPosition() != cs.builtLocalPosition);
            if (changed) rebuild.push_back(c);
        }
    }
    for (Collider2D* c : impl_->statics) {
        Collider2D::State& cs = c->state_.value;
        Transform& t = c->transform();
        if (c->gameObject().layer != cs.builtLayer) {
            cs.builtLayer = c->gameObject().layer;
            for (b2Fixture* f : cs.fixtures) f->Refilter();
        }
        // A scale change is left to Build, and the move check below is skipped for this collider.
        if (t.lossyScale() != cs.builtScale) {
            rebuild.push_back(c);
            continue;
        }
        Vector3 p = t.position();
        float angle = detail::ZAngle(t.rotation());
        // Colliders in this list have no velocity to respect, so a changed pose is simply set on
        // their body. Unchanged ones are left alone.
        if (p != cs.syncedWorldPosition || angle != cs.syncedAngle) {
            cs.syncedWorldPosition = p;
            cs.syncedAngle = angle;
            cs.body->SetTransform(ToB2(Vector2(p)), angle);
        }
    }
    // Rebuilding edits the lists walked above, so it waits until here.
    auto pending = rebuild;
    // Walks a copy, so the loop does not depend on the shared buffer while Build runs.
    for (Collider2D* c : pending) c->Build();
}

void PhysicsWorld::SyncAfterStep() {
    // Bodies usually share a parent (a pool holder): its matrices are computed once.
    Transform* cachedParent = nullptr;
    Matrix4x4 parentInverse;
    Matrix4x4 parentForward;
    Quaternion parentRotationInverse;
    for (Rigidbody2D* rb : impl_->bodies) {
        Rigidbody2D::State& s = rb->state_.value;
        b2Body* body = s.body;
        if (!body->IsEnabled() || rb->bodyType() == RigidbodyType2D::Static) continue;
        // The velocity set for the move was only a means to reach the target; keeping it would let
        // the body drift on. This comes before the sleep test so that the flags are cleared for
        // sleeping bodies too.
        if (s.moveTarget) {
            body->SetLinearVelocity(ToB2(s.velocityBeforeMove));
            s.moveTarget = false;
        }
        if (s.moveRotation) {
            body->SetAngularVelocity(s.angularVelocityBeforeMove);
            s.moveRotation = false;
        }
        // A sleeping body has not moved, so its transform and synced values still hold.
        if (!body->IsAwake()) continue;
        int frozen = rb->constraints() & FreezePosition;
        if (frozen != 0) {
            b2Vec2 p = body->GetPosition();
            b2Vec2 v = body->GetLinearVelocity();
            // Puts back whatever the solver moved along a frozen axis. It has to happen before the
            // position is read for the transform below.
            if ((frozen & FreezePositionX) != 0) p.x = s.lockedPosition.x, v.x = 0;
            if ((frozen & FreezePositionY) != 0) p.y = s.lockedPosition.y, v.y = 0;
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        Transform& t = *s.transform;
        Transform* parent = t.parent();
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        Vector3 local = t.localPosition();
        if (parent == nullptr) {
            t.SetLocalPosition({p.x, p.y, local.z});
        } else {
            if (parent != cachedParent) {
                cachedParent = parent;
                parentForward = parent->localToWorldMatrix();
                parentInverse = parentForward.Inverse();
                parentRotationInverse = parent->rotation().Inverse();
            }
            // Box2D knows only x and y, so the object's world z is worked out first and kept. With
            // an unrotated, unscaled parent at (10, 0, 5) and local z 2, world z is 7, and a body
            // at (12, 3) gets local position (2, 3, 2).
            Vector3 world = parentForward.MultiplyPoint(local);
            t.SetLocalPosition(parentInverse.MultiplyPoint({p.x, p.y, world.z}));
        }
        // Rotation is written only when the angle differs from the last one written. While the
        // transform does not follow rotation, writtenAngle stays old, so the angle is caught up
        // once following is turned on.
        if (angle != s.writtenAngle && rb->transformFollowsRotation()) {
            s.writtenAngle = angle;
            float degrees = angle * Mathf::Rad2Deg;
            if (parent == nullptr)
                t.SetLocalEulerAngles({0, 0, degrees});
            else
                t.SetLocalRotation(parentRotationInverse * detail::ZRotation(degrees));
        }
        // A body that is the shared parent just moved: drop the cached matrices.
        if (&t == cachedParent) cachedParent = nullptr;
        // Read back from the transform, not taken from the body, so the exact comparison in
        // SyncBeforeStep matches despite rounding. Without this, the step's own writes would look
        // like moves by game code and cause a teleport each time.
        s.syncedLocalPosition = t.localPosition();
        s.syncedLocalRotation = t.localRotation();
        // World poses are compared only for bodies that are not dynamic, so they are stored only
        // for those.
        if (rb->bodyType() != RigidbodyType2D::Dynamic) {
            s.syncedWorldPosition = t.position();
            s.syncedWorldRotation = t.rotation();
        }
    }
}

void PhysicsWorld::DeliverContacts() {
    if (impl_->events.empty()) return;
    // Handlers may record new contacts (by destroying colliders): they go to the emptied buffer
    // and wait for the next step. The spare buffers are taken, so a nested delivery gets its own.
    std::vector<ContactEvent> events;
    // The first swap fetches the empty spare buffer, the second trades it for the recorded events.
    // The member queue is then empty but keeps its capacity for contacts recorded by handlers.
    events.swap(impl_->delivering);
    events.swap(impl_->events);
    std::vector<Ref<Component>> receivers;
    receivers.swap(impl_->receivers);
    Collision2D collision;
    collision.contacts.swap(impl_->points);
    using K = ContactEvent::Kind;
    for (const ContactEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            // Looked up afresh for each side, because handlers on side a may have destroyed either
            // collider before side b has its turn. If one is gone, the event is dropped for the
            // rest.
            Collider2D* self = (side == 0 ? e.a : e.b).Get();
            Collider2D* other = (side == 0 ? e.b : e.a).Get();
            if (self == nullptr || other == nullptr) break;
            if (!(side == 0 ? e.toA : e.toB)) continue;
            switch (e.kind) {
                case K::TriggerEnter:
                    DeliverTo(*self, receivers, [&](Component& c) {
                        // The other collider is resolved again for every component: the handler
                        // called just before may have destroyed it, and the callback takes a
                        // reference.
                        if (Collider2D* o = (side == 0 ? e.b : e.a).Get()) c.OnTriggerEnter2D(*o);
                    });
                    break;
                case K::TriggerExit:
                    DeliverTo(*self, receivers, [&](Component& c) {
                        if (Collider2D* o = (side == 0 ? e.b : e.a).Get()) c.OnTriggerExit2D(*o);
                    });
                    break;
                case K::CollisionEnter:
                case K::CollisionExit: {
                    // Filled once per side and then passed to all of that side's components.
                    MakeCollision(e, *self, *other, side == 0, collision);
                    bool enter = e.kind == K::CollisionEnter;
                    DeliverTo(*self, receivers, [&](Component& c) {
                        if (enter)
                            c.OnCollisionEnter2D(collision);
                        else
                            c.OnCollisionExit2D(collision);
                    });
                    break;
                }
            }
        }
    }
    // The buffer must go back empty, since the next delivery swaps it in as the live queue and old
    // events would be delivered again.
    events.clear();
    impl_->delivering.swap(events);
    impl_->receivers.swap(receivers);
    impl_->points.swap(collision.contacts);
}

// ---- queries ----

namespace {

bool AcceptsLayer(uint32_t mask, const Collider2D& c) {
    return ((mask >> c.gameObject().layer) & 1u) != 0;
}

/// Adds c to the results unless present; false once the buffer is full.
bool AddUnique(std::span<Ref<Collider2D>> results, int& count, Collider2D* c) {
    // Needs at least one free slot on entry. Callers ensure this by refusing empty buffers and by
    // stopping after a false result. With two slots, the first new collider returns true and the
    // second returns false.
    for (int i = 0; i < count; ++i)
        if (results[static_cast<size_t>(i)].Get() == c) return true;
    results[static_cast<size_t>(count++)] = c;
    return static_cast<size_t>(count) < results.size();
}

}  // namespace

RaycastHit2D PhysicsWorld::Linecast(Vector2 start, Vector2 end, uint32_t layerMask) const {
    Vector2 d = end - start;
    float length = d.Magnitude();
    // Equal end points give a zero direction, which Raycast answers with an empty hit.
    return Raycast(start, d, length, layerMask);
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                   uint32_t layerMask) const {
    RaycastHit2D hit;
    Vector2 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is turned away too.
    if (dir.SqrMagnitude() == 0 || !(distance > 0)) return hit;
    distance = std::min(distance, 1e5f);  // an unlimited cast still needs an end point
    struct Callback final : b2RayCastCallback {
        uint32_t mask;
        bool triggers;
        Collider2D* best = nullptr;
        b2Vec2 point{0, 0};
        b2Vec2 normal{0, 0};
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            Collider2D* c = ColliderOf(f);
            // Returning -1 makes Box2D pass over this fixture and continue with the ray at its
            // current length.
            if (c == nullptr || !AcceptsLayer(mask, *c) || (f->IsSensor() && !triggers)) return -1;
            best = c;
            point = p;
            normal = n;
            fraction = fr;
            // Returning the fraction clips the ray to this hit, so later reports can only be
            // nearer. The last one stored is therefore the closest, whatever order fixtures come
            // in.
            return fr;
        }
    } callback;
    callback.mask = layerMask;
    callback.triggers = queriesHitTriggers;
    impl_->world.RayCast(&callback, ToB2(origin), ToB2(origin + dir * distance));
    if (callback.best != nullptr) {
        hit.collider = callback.best;
        hit.point = FromB2(callback.point);
        hit.normal = FromB2(callback.normal);
        hit.fraction = callback.fraction;
        // The fraction is relative to the clamped length: 0.25 of a 20 unit cast is a hit at 5
        // units.
        hit.distance = callback.fraction * distance;
    }
    return hit;
}

int PhysicsWorld::OverlapCircle(Vector2 point, float radius, std::span<Ref<Collider2D>> results,
                                uint32_t layerMask) const {
    if (results.empty() || !(radius > 0)) return 0;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf(ToB2(point), b2Rot(0));
    struct Callback final : b2QueryCallback {
        const b2CircleShape* circle;
        const b2Transform* xf;
        uint32_t mask;
        bool triggers;
        std::span<Ref<Collider2D>> results;
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (c == nullptr || !AcceptsLayer(mask, *c) || (f->IsSensor() && !triggers))
                return true;
            // The box query only finds candidates whose bounds come near the circle, so the exact
            // shape test decides. Returning true goes on to the next candidate.
            if (!Overlaps(*f)) return true;
            return AddUnique(results, count, c);
        }
        // Circles against circles skip the general distance routine; the test is its own.
        bool Overlaps(const b2Fixture& f) const {
            const b2Shape* shape = f.GetShape();
            if (shape->GetType() != b2Shape::e_circle)
                return b2TestOverlap(circle, 0, shape, 0, *xf, f.GetBody()->GetTransform());
            const auto* other = static_cast<const b2CircleShape*>(shape);
            // Compares the distance between centres with the sum of the radii: radii 1 and 2 with
            // centres 3.5 apart leave a gap of 0.5, so no overlap. The small tolerance counts
            // circles that just touch.
            b2Vec2 d = b2Mul(f.GetBody()->GetTransform(), other->m_p) - xf->p;
            return d.Length() - (circle->m_radius + other->m_radius) < 10.0f * b2_epsilon;
        }
    } callback;
    callback.circle = &circle;
    callback.xf = &xf;
    callback.mask = layerMask;
    callback.triggers = queriesHitTriggers;
    callback.results = results;
    b2AABB box;
    box.lowerBound = ToB2(point - Vector2{radius, radius});
    box.upperBound = ToB2(point + Vector2{radius, radius});
    impl_->world.QueryAABB(&callback, box);
    return callback.count;
}

// Tests each fixture of the collider in turn and collects into one shared result list, so a
// neighbour touched by several fixtures is counted once. Triggers are governed by the filter here,
// not by queriesHitTriggers.
int PhysicsWorld::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                  std::span<Ref<Collider2D>> results) const {
    const auto& fixtures = collider.state_->fixtures;
    if (results.empty() || fixtures.empty()) return 0;
    struct Callback final : b2QueryCallback {
        b2Fixture* self;
        const Collider2D* owner;
        const ContactFilter2D* filter;
        std::span<Ref<Collider2D>> results;
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (c == nullptr || c == owner) return true;
            if (!filter->Accepts(c->gameObject().layer, f->IsSensor())) return true;
            if (!b2TestOverlap(self->GetShape(), 0, f->GetShape(), 0,
                               self->GetBody()->GetTransform(), f->GetBody()->GetTransform()))
                return true;
            return AddUnique(results, count, c);
        }
    } callback;
    callback.owner = &collider;
    callback.filter = &filter;
    callback.results = results;
    for (b2Fixture* f : fixtures) {
        callback.self = f;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        impl_->world.QueryAABB(&callback, box);
        // AddUnique writes before it checks the size, so another query on a full buffer would
        // write past its end.
        if (static_cast<size_t>(callback.count) >= results.size()) break;
    }
    return callback.count;
}

}  // namespace engine

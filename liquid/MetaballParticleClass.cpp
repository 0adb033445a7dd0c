/*
 * Runs one pooled liquid particle from activation to its return to the pool. Update reads the
 * body's velocity once and hands it to the picture steps and the velocity clamp, then mixes
 * colours and ages the particle. The streak and swell are written into the sprite first, because
 * the bounds report reads them back. SetActive begins and ends a life, both for outside callers
 * and for ageing, and keeps the spawner's count in step.
 */
#include "liquid/MetaballParticleClass.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/ResizeQuadEffectController.h"

namespace liquid {

using namespace engine;

namespace detail {

/// The last root parent's pose and matrix, kept per runtime.
struct ParentPose {
    const Transform* transform = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Matrix4x4 toWorld;
};

}  // namespace detail

namespace {

/// Transform::position(), with the matrix of a root parent reused while that parent keeps its pose:
/// every particle of a pool sits under the same holder.
Vector3 WorldPosition(const Transform& t, detail::ParentPose& cached) {
    const Transform* parent = t.parent();
    // Only a root parent takes the cached path: its local pose is its world pose, while a deeper
    // parent could be moved by an ancestor whose pose is not compared here.
    if (parent == nullptr || parent->parent() != nullptr) return t.position();
    // The cache holds a single parent, so particles under two holders that take turns rebuild the
    // matrix on each switch.
    if (cached.transform != parent || cached.position != parent->localPosition() ||
        !(cached.rotation == parent->localRotation()) || cached.scale != parent->localScale()) {
        cached.transform = parent;
        cached.position = parent->localPosition();
        cached.rotation = parent->localRotation();
        cached.scale = parent->localScale();
        cached.toWorld = parent->localToWorldMatrix();
    }
    return cached.toWorld.MultiplyPoint(t.localPosition());
}

// Share of the colour difference moved for each neighbour in a Blend pass: a channel at 0 beside
// one at 1 goes to 0.045.
constexpr float kMixRate = 0.045f;

float SqrDistance(Color a, Color b) {
    Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

/// GetComponent for a final type: the exact type is all there is to compare.
template <class T>
T* FindFinal(const GameObject& o) {
    for (const auto& c : o.components()) {
        const Component& component = *c;
        // typeid of a polymorphic reference gives the runtime type, so a class derived from T
        // would not match. The exact match is what makes the static_cast valid.
        if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace

void MetaballParticleClass::Awake() {
    if (!MObject) MObject = gameObject();
    FindParts();
    // The size of this list is the room that one overlap query in Blend has for its results.
    if (Contacts.empty()) Contacts.resize(4);
}

void MetaballParticleClass::Start() {
    FindParts();
}

// Handles that are already set stay as they are, so the second call, from Start, only fills in
// parts that were missing during Awake.
void MetaballParticleClass::FindParts() {
    if (!rb) rb = GetComponent<Rigidbody2D>();
    if (!cc) cc = GetComponent<CircleCollider2D>();
    if (!tr) tr = GetComponent<TrailRenderer>();
    if (!sr) sr = GetComponent<SpriteRenderer>();
}

void MetaballParticleClass::SetActive(bool value) {
    bool wasActive = _active;
    _active = value;
    if (GameObject* o = MObject.Get()) o->SetActive(value);
    // Cleared on activation as well as deactivation, so a reused particle does not drag a trail
    // from the place where it last was.
    if (TrailRenderer* trail = tr.Get()) trail->Clear();
    if (!value) {
        // Only a live particle leaves the count, so deactivating a pooled one twice cannot drive
        // the spawner's count below the particles really in flight.
        if (Hydrell_Spawner* spawner = SpawnerParent.Get(); spawner != nullptr && wasActive)
            spawner->DropsUsed = std::max(0, spawner->DropsUsed - 1);
        if (Rigidbody2D* body = rb.Get()) {
            body->SetVelocity({0, 0});
            // SetHighDensity stores its argument in the same flag, so a rotation lock set with
            // true is lifted here just as a full freeze is.
            if (_isFreeze) {
                body->SetConstraints(None);
                body->SetSharedMaterial(nullptr);
                _isFreeze = false;
            }
        }
        delta = 0;
    } else {
        delta = 0;
        wakeUpTime = Time::time();
        if (SpriteRenderer* glow = glowSP.Get()) glow->SetEnabled(true);
    }
    ScaleDownIsPerforming = false;
}

void MetaballParticleClass::SetColor(Color color) {
    if (SpriteRenderer* s = sr.Get()) s->color = color;
}

Color MetaballParticleClass::GetColor() const {
    const SpriteRenderer* s = sr.Get();
    return s != nullptr ? s->color : Color::white();
}

void MetaballParticleClass::SetFreeze(bool value) {
    _isFreeze = value;
    if (Rigidbody2D* body = rb.Get()) body->SetConstraints(value ? FreezeAll : None);
}

void MetaballParticleClass::SetHighDensity(bool value) {
    _isFreeze = value;
    if (Rigidbody2D* body = rb.Get()) {
        body->SetAngularDrag(25);
        body->SetConstraints(FreezeRotation);
    }
}

// Lasts until the next SetActive(true), which enables the glow again.
void MetaballParticleClass::removeGlow() {
    if (SpriteRenderer* glow = glowSP.Get()) glow->SetEnabled(false);
}

void MetaballParticleClass::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.contacts.empty()) return;
    Hydrell_Spawner* spawner = SpawnerParent.Get();
    // The first contact alone names the other object, so a collision with several contact points
    // still makes one call to the spawner.
    Collider2D* other = collision.contacts[0].collider.Get();
    if (spawner == nullptr || other == nullptr) return;
    spawner->InvokeOnParticleCollision(&gameObject(), &other->gameObject());
}

void MetaballParticleClass::Streak(SpriteRenderer& sprite, Vector2 velocity) {
    Vector2 streak = streakSeconds > 0 ? velocity * streakSeconds : Vector2{0, 0};
    const float length = streak.Magnitude();
    // Shortens the streak but keeps its direction. With the defaults, 20 units a second gives 1.6
    // and is kept, while 40 gives 3.2 and is scaled to 2.5. For a maxStreak of zero or more,
    // length is above zero whenever it divides.
    if (length > maxStreak) streak *= maxStreak / length;
    sprite.stretch = streak;
}

void MetaballParticleClass::Swell(SpriteRenderer& sprite, Vector2 velocity) {
    // The scale is written back on every path, so turning the effect off or losing the collider
    // returns the picture to its own size.
    float scale = 1;
    const CircleCollider2D* collider = cc.Get();
    if (calmPictureScale != 1 && calmSpeed > 0 && collider != nullptr) {
        Transform*& own = _transform.value;
        if (own == nullptr) own = &transform();
        // The particle's size is its own scale: pools hold their particles at scale 1.
        const float diameter = 2 * collider->radius() * std::abs(own->localScale().x);
        if (diameter > 0) {
            const float speed = velocity.Magnitude() / diameter;
            // Runs from 0 at calmSpeed to 1 at twice calmSpeed. With the defaults and a diameter
            // of 1.9, a velocity of 8.55 is 4.5 diameters a second, so moving is 0.5 and the scale
            // is 1.43 - 0.43 * 0.5 = 1.215. The test for calmSpeed above zero protects this
            // division.
            const float moving = std::clamp((speed - calmSpeed) / calmSpeed, 0.0f, 1.0f);
            scale = calmPictureScale + (1 - calmPictureScale) * moving;
        }
    }
    sprite.pictureScale = scale;
}

// Looks up the pose cache and transform on the first call and reuses them afterwards. The streak
// lies behind the motion, so its end is found by subtraction: a particle at x = 5 with a stretch
// of 1.6 also reports x = 3.4.
void MetaballParticleClass::ReportBounds(const SpriteRenderer& sprite) {
    detail::ParentPose*& pose = _parentPose.value;
    if (pose == nullptr) pose = &Service<detail::ParentPose>();
    Transform*& own = _transform.value;
    if (own == nullptr) own = &transform();
    Transform& t = *own;
    const Vector3 at = WorldPosition(t, *pose);
    // Uses the scale Swell has just written: at unit scale, a calm particle with the default
    // settings reports 0.12 * 1.43 = 0.1716.
    const float r = t.localScale().x * 0.12f * sprite.pictureScale;
    ResizeQuadEffectController::setMinMaxParticlePosition(at, r);
    // The streak's far end is liquid on the screen too.
    if (sprite.stretch.SqrMagnitude() > 0)
        ResizeQuadEffectController::setMinMaxParticlePosition(
            {at.x - sprite.stretch.x, at.y - sprite.stretch.y, at.z}, r);
}

void MetaballParticleClass::Update() {
    if (!_active) return;
    Hydrell_Spawner* spawner = SpawnerParent.Get();
    // The search repeats on each Update until a "_glow" transform with a SpriteRenderer is found,
    // so one added late is still picked up.
    if (spawner != nullptr && spawner->GlowEffect && !glowSP) {
        if (GameObject* o = MObject.Get()) {
            if (Transform* glow = o->transform().Find("_glow"))
                glowSP = glow->gameObject().GetComponent<SpriteRenderer>();
        }
    }
    // Each handle is read once: every read checks its target is alive.
    SpriteRenderer* sprite = sr.Get();
    Rigidbody2D* body = rb.Get();
    const Vector2 velocity = body != nullptr ? body->velocity() : Vector2{0, 0};
    if (sprite != nullptr) {
        Streak(*sprite, velocity);
        Swell(*sprite, velocity);
        // A sprite that is not visible adds nothing to the bounds, so it cannot enlarge the fluid
        // quad.
        if (sprite->isVisible()) ReportBounds(*sprite);
    }
    if (ScaleDown) {
        ScaleDownIsPerforming = true;
        ScaleDownPerform();
    }
    // Works on the velocity read above, so this frame's streak and swell come from the value
    // before the clamp.
    if (body != nullptr) VelocityLimiter(*body, velocity);
    if (BlendingColor) Blend();
    // Nothing else in this class advances delta, and ScaleDownPerform needs it above zero to
    // shrink anything. A LifeTime of 0 still passes the first test: one Update adds the frame time
    // and a later one ends the life.
    if (spawner != nullptr && spawner->HydrellEmissionType == EmissionType::ParticleSystem &&
        LifeTime >= 0) {
        if (delta <= LifeTime) {
            delta += Time::deltaTime();
        } else {
            delta = 0;
            SetActive(false);
        }
    }
}

void MetaballParticleClass::ScaleDownPerform() {
    // A life of zero or less would divide by zero; such particles keep their size.
    float k = LifeTime > 0 ? Mathf::Clamp01(delta / LifeTime * Time::deltaTime() * 0.8f) : 0.0f;
    Transform& t = transform();
    Vector3 s = t.localScale();
    // Each step covers a share of the remaining difference, and that share grows with age. With
    // LifeTime 2, delta 1 and a frame of 0.02 s, k is 0.5 * 0.02 * 0.8 = 0.008, so a size of 1
    // heading for 0 becomes 0.992.
    t.SetLocalScale({s.x + (endSize - s.x) * k, s.y + (endSize - s.y) * k, 0});
}

void MetaballParticleClass::VelocityLimiter(Rigidbody2D& body, Vector2 v) {
    // The maximum is applied last, so it wins if a limiter's minimum is above its maximum. With
    // the default limits, 450 becomes 300.
    Vector2 clamped{std::min(std::max(v.x, Velocity_Limiter_X.x), Velocity_Limiter_X.y),
                    std::min(std::max(v.y, Velocity_Limiter_Y.x), Velocity_Limiter_Y.y)};
    if (clamped != v) body.SetVelocity(clamped);
}

void MetaballParticleClass::Blend() {
    CircleCollider2D* collider = cc.Get();
    Rigidbody2D* body = rb.Get();
    if (collider == nullptr || body == nullptr) return;
    // With breathFrames at 6, six calls only count and the seventh does the work.
    if (framesCount < breathFrames) {
        ++framesCount;
        return;
    }
    framesCount = 0;
    // Below a speed of 0.0001 the particle starts no mixing of its own, though a moving neighbour
    // can still change its colour. The counter is already reset, so the wait starts over.
    if (body->velocity().SqrMagnitude() < 1e-8f) return;
    if (Contacts.empty()) Contacts.resize(2);
    // The search reaches eight collider radii and is limited to this particle's own layer.
    int found = PhysicsWorld::Get().OverlapCircle(body->position(), collider->radius() * 8,
                                                  std::span(Contacts), 1u << gameObject().layer);
    // Only this pass's results: entries past the count are left over from earlier passes.
    for (int i = 0; i < found; ++i) {
        Collider2D* c = Contacts[static_cast<size_t>(i)].Get();
        if (c == nullptr) continue;
        GameObject& other = c->gameObject();
        // The particle's own collider lies inside the circle too, so it has to be skipped.
        if (&other == &gameObject() || !other.activeInHierarchy() || !other.CompareTag(kLiquidTag))
            continue;
        auto* otherSprite = FindFinal<SpriteRenderer>(other);
        SpriteRenderer* own = sr.Get();
        if (otherSprite == nullptr || own == nullptr) continue;
        // Colours closer than 0.00001 end the whole pass, so later entries are not looked at.
        if (SqrDistance(otherSprite->color, own->color) < 1e-10f) break;
        // Both sides mix from the colours before the change: 0 and 1 become 0.045 and 0.955.
        // Reading the updated own colour instead would give the neighbour about 0.957.
        Color previous = own->color;
        own->color = previous + (otherSprite->color - previous) * kMixRate;
        auto* neighbour = other.GetComponent<MetaballParticleClass>();
        Hydrell_Spawner* otherSpawner =
            neighbour != nullptr ? neighbour->SpawnerParent.Get() : nullptr;
        // The neighbour's own spawner decides whether its colour may change; this particle's
        // colour has moved either way.
        if (otherSpawner != nullptr && otherSpawner->Blending)
            otherSprite->color = otherSprite->color + (previous - otherSprite->color) * kMixRate;
    }
}

}  // namespace liquid

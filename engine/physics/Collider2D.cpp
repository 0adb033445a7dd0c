/*
 * Turns the local shapes of a collider into Box2D fixtures and keeps them in step with its
 * properties. Enabling calls Build, which picks the body of a Rigidbody2D on the object or a
 * parent, or creates a static body of its own, then converts what AppendShapes delivers into that
 * body's space. Disabling and destroying go through DestroyFixtures, which undoes this and resets
 * the state. Shape changes rebuild everything, while trigger and material changes are written to
 * the existing fixtures. The bounds are computed from the transform alone and need no fixtures.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/Box2DConvert.h"

namespace engine {

using detail::ToB2;

GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider.Get();
    return c != nullptr ? &c->gameObject() : nullptr;
}

namespace {

const PhysicsMaterial2D kDefaultMaterial{};

// Box2D asserts on degenerate polygons, so pieces it would reject are dropped here.
bool IsValidPolygon(const b2Vec2* v, int n) {
    // The count is checked first, so v is not read when there are more points than it can hold.
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % n];
        // Shoelace sum, twice the signed area: a unit square gives 2 or -2 depending on winding,
        // hence the fabs and the half below.
        area += a.x * b.y - b.x * a.y;
        for (int j = i + 1; j < n; ++j) {
            if (b2DistanceSquared(v[i], v[j]) < b2_linearSlop * b2_linearSlop) return false;
        }
    }
    return std::fabs(area) * 0.5f > 1e-5f;
}

}  // namespace

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (state_->attached != nullptr) return state_->attached;
    // Once built, a null attached body means the collider is static; before that, the hierarchy is
    // searched for the body it would belong to.
    return state_->built ? nullptr : gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
    Build();
}

void Collider2D::OnDisable() {
    DestroyFixtures();
}

void Collider2D::OnDestroy() {
    DestroyFixtures();
}

void Collider2D::ShapeChanged() {
    // Nothing to do while not built, because OnEnable builds from the current values.
    if (state_->built) Build();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    for (b2Fixture* f : state_->fixtures) f->SetSensor(trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2DRef material) {
    if (material == material_) return;
    material_ = std::move(material);
    ApplyMaterial();
}

const PhysicsMaterial2D& Collider2D::EffectiveMaterial() const {
    // The collider's own material wins, then the attached body's, then the default.
    if (material_) return *material_;
    if (state_->attached != nullptr && state_->attached->sharedMaterial())
        return *state_->attached->sharedMaterial();
    return kDefaultMaterial;
}

void Collider2D::ApplyMaterial() {
    const PhysicsMaterial2D& m = EffectiveMaterial();
    for (b2Fixture* f : state_->fixtures) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
}

void Collider2D::Build() {
    // Old fixtures go first, so Build can be repeated without leaving duplicates, and a disabled
    // collider ends up with none.
    DestroyFixtures();
    if (!isActiveAndEnabled()) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    Transform& t = transform();
    Rigidbody2D* rb = gameObject().GetComponentInParent<Rigidbody2D>();
    // A Rigidbody2D that has no Box2D body yet cannot carry fixtures, so the collider is built as
    // static.
    if (rb != nullptr && !rb->HasBody()) rb = nullptr;

    Vector2 bodyPosition;
    float bodyAngle = 0;
    b2Body* body = nullptr;
    if (rb != nullptr) {
        Transform& bt = rb->transform();
        bodyPosition = Vector2(bt.position());
        bodyAngle = detail::ZAngle(bt.rotation());
        body = rb->state_->body;
    } else {
        bodyPosition = Vector2(t.position());
        bodyAngle = detail::ZAngle(t.rotation());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(bodyPosition);
        def.angle = bodyAngle;
        body = world.native().CreateBody(&def);
        // Tells DestroyFixtures to destroy the whole body rather than only the fixtures on it.
        state_->ownsBody = true;
        state_->syncedWorldPosition = t.position();
        state_->syncedAngle = bodyAngle;
        world.RegisterStatic(*this);
    }
    state_->body = body;
    state_->built = true;
    // Must be set before EffectiveMaterial is called below, which looks here for the body's
    // material.
    state_->attached = rb;
    state_->onBodyObject = rb == nullptr || &rb->gameObject() == &gameObject();
    state_->builtLayer = gameObject().layer;
    state_->builtScale = state_->onBodyObject && rb != nullptr ? t.localScale() : t.lossyScale();
    state_->builtLocalPosition = t.localPosition();

    Matrix4x4 toWorld = t.localToWorldMatrix();
    Vector3 scale = t.lossyScale();
    float c = std::cos(-bodyAngle);
    float s = std::sin(-bodyAngle);
    // Goes through world space so that scale ends up in the vertices, then undoes the body's
    // position and rotation. With the body at (2, 0) turned by 90 degrees, the world point (2, 1)
    // becomes (1, 0).
    auto toBody = [&](Vector2 local) {
        Vector3 w = toWorld.MultiplyPoint({local.x, local.y, 0});
        float dx = w.x - bodyPosition.x;
        float dy = w.y - bodyPosition.y;
        return b2Vec2(c * dx - s * dy, s * dx + c * dy);
    };

    std::vector<detail::ShapeDesc> shapes;
    AppendShapes(shapes);
    const PhysicsMaterial2D& material = EffectiveMaterial();
    b2FixtureDef def;
    def.density = 1;
    def.friction = material.friction;
    def.restitution = material.bounciness;
    def.isSensor = isTrigger_;
    // Lets code that is handed a fixture find the collider it came from.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    bool dropped = false;
    for (const detail::ShapeDesc& shape : shapes) {
        if (shape.circle) {
            b2CircleShape circle;
            circle.m_p = toBody(shape.center);
            // A circle cannot be stretched, so the larger scale counts: radius 0.5 at scale (2,
            // -3) gives 1.5.
            circle.m_radius = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            // Written as a negation so that a NaN radius is dropped too.
            if (!(circle.m_radius > b2_linearSlop)) {
                dropped = true;
                continue;
            }
            def.shape = &circle;
            state_->fixtures.push_back(body->CreateFixture(&def));
        } else {
            b2Vec2 v[b2_maxPolygonVertices];
            int n = std::min(static_cast<int>(shape.points.size()), b2_maxPolygonVertices);
            for (int i = 0; i < n; ++i) v[i] = toBody(shape.points[static_cast<size_t>(i)]);
            // Gets the uncapped point count, so a piece with too many points is dropped instead of
            // being cut short to fit v.
            if (!IsValidPolygon(v, static_cast<int>(shape.points.size()))) {
                dropped = true;
                continue;
            }
            b2PolygonShape polygon;
            polygon.Set(v, n);
            def.shape = &polygon;
            // Box2D copies the shape, so the local polygon may go out of scope.
            state_->fixtures.push_back(body->CreateFixture(&def));
        }
    }
    if (dropped)
        Log::Warning("Collider on '" + gameObject().name +
                     "' has a shape too small to simulate; it is left out");
    if (rb != nullptr) {
        rb->state_->colliders.push_back(this);
        // Box2D recomputes a body's mass when a fixture with density is added, so this follows the
        // last one.
        rb->ApplyMass();
    }
}

void Collider2D::DestroyFixtures() {
    State& s = state_.value;
    PhysicsWorld* world = PhysicsWorld::Find();
    // Without a world the Box2D handles are left alone, but the bookkeeping below still runs.
    if (world != nullptr && s.body != nullptr) {
        if (s.ownsBody) {
            world->UnregisterStatic(*this);
            // Destroying the body also destroys its fixtures.
            world->native().DestroyBody(s.body);
        } else {
            for (b2Fixture* f : s.fixtures) s.body->DestroyFixture(f);
        }
    }
    if (s.attached != nullptr) {
        auto& list = s.attached->state_->colliders;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        s.attached->ApplyMass();
    }
    // Comes last because the steps above need the handles. Afterwards a second call, such as
    // OnDestroy after OnDisable, finds nothing to release.
    ForgetFixtures();
}

void Collider2D::ForgetFixtures() {
    state_->fixtures.clear();
    state_->body = nullptr;
    state_->attached = nullptr;
    state_->ownsBody = false;
    state_->built = false;
}

Bounds2D Collider2D::bounds() const {
    Bounds2D b;
    const Transform& t = transform();
    Matrix4x4 toWorld = t.localToWorldMatrix();
    Vector3 scale = t.lossyScale();
    std::vector<detail::ShapeDesc> shapes;
    AppendShapes(shapes);
    for (const detail::ShapeDesc& shape : shapes) {
        if (shape.circle) {
            Vector2 c = Vector2(toWorld.MultiplyPoint({shape.center.x, shape.center.y, 0}));
            // Same scale rule as in Build: radius 0.5 at scale 2 around (3, 0) spans (2, -1) to
            // (4, 1).
            float r = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            b.Encapsulate(c - Vector2{r, r});
            b.Encapsulate(c + Vector2{r, r});
        } else {
            for (Vector2 p : shape.points)
                b.Encapsulate(Vector2(toWorld.MultiplyPoint({p.x, p.y, 0})));
        }
    }
    return b;
}

}  // namespace engine

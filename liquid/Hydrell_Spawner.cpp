/*
 * Builds a spawner's pool of particle objects, starts and stops its pours, and keeps the
 * particles' looks, physics and contact reporting matched to the spawner's fields. SetupParticles
 * fills WaterDropsObjects with copies of DropObject under one holder, and SlotAt caches each
 * copy's components in _slots at the same index, so the two lists are cleared together. Pours run
 * as coroutines or as one burst, with DropsUsed, _breakLoop and _pourGeneration as shared state.
 * FixedUpdate settles which contacts are reported and then applies pressure, while SetWaterParams
 * passes style changes on to SpawnersManager only when something differs from the last push.
 */
#include "liquid/Hydrell_Spawner.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "liquid/MetaballParticleClass.h"
#include "liquid/SpawnersManager.h"

namespace liquid {

using namespace engine;

namespace {

// Compares squared RGBA distance, so colours match when they lie closer than 1e-5. One 8-bit step
// in a single channel is about 0.0039, or 1.5e-5 squared, and still counts as a change.
bool SameColor(Color a, Color b) {
    Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

// Matches the exact run-time type: a class derived from T does not count, because it could handle
// contacts in ways T does not.
template <class T>
bool Is(const Component& c) {
    return typeid(c) == typeid(T);
}

/// Whether every component of a particle is one of the default parts, none of which does anything
/// with a contact except the particle forwarding it to the spawner's listeners.
bool OnlyQuietParts(const GameObject& o) {
    // One unknown component is enough to answer false, which keeps the particle's contacts
    // reported. A new component type that ignores contacts has to be added to this list before its
    // particles can be muted.
    for (const auto& c : o.components()) {
        if (!Is<Transform>(*c) && !Is<SpriteRenderer>(*c) && !Is<TrailRenderer>(*c) &&
            !Is<Rigidbody2D>(*c) && !Is<CircleCollider2D>(*c) && !Is<MetaballParticleClass>(*c))
            return false;
    }
    return true;
}

}  // namespace

void Hydrell_Spawner::Awake() {
    // An instance that is already set is kept; otherwise the spawner stands for itself.
    if (!instance) instance = this;
    JoinPressureCrowds();
}

void Hydrell_Spawner::Start() {
    TheIdentifier = GetHashCode();
    // OnEnable returns early until this is set, so the first enabling does not start a second
    // start-up routine beside the one below.
    _started = true;
    StartCoroutine(StartupRoutine());
    SpawnersManager::ChangeSpawnerValues(*this);
}

void Hydrell_Spawner::OnEnable() {
    // Switching the object off stops its routines and Start runs only once: a spawner switched
    // off and on again (as a level does with its liquids) would never keep its particles in step.
    if (!_started) return;
    // A start-up routine cut short by switching off has not made its choice yet, so it runs again
    // from the beginning. Once it has finished, only the idle-particle upkeep needs restarting,
    // and only if that was the choice.
    if (!_startupDone) {
        StartCoroutine(StartupRoutine());
    } else if (_keepsIdleParticles) {
        StartCoroutine(UpdateQuietParticleProperties());
    }
}

void Hydrell_Spawner::FixedUpdate() {
    // Before each step, so a contact is heard from the step after a listener arrives.
    bool heard = OnParticleCollisionList.HasListeners();
    // The pool is walked only when the answer changes. Slots looked up later pick up the current
    // flag in SlotAt, so they need no extra pass here.
    if (heard != _particleContactsHeard) {
        _particleContactsHeard = heard;
        for (size_t i = 0; i < WaterDropsObjects.size(); ++i) {
            if (Slot* slot = SlotAt(i)) ApplyContactReports(*slot);
        }
    }
    ApplyPressure(Time::fixedDeltaTime());
}

void Hydrell_Spawner::Update() {
    // Needs a persistent listener and at least one target shape. The two flags prevent a second
    // check while one is running and a new one after the shapes were found full.
    if (OnValidateShapeFill.GetPersistentEventCount() > 0 && !ShapeFillColliders.empty() &&
        !_checkOnFillRunning && !_checkOnFillComplete)
        StartCoroutine(CheckShapeFill());
}

void Hydrell_Spawner::OnDestroy() {
    SpawnersManager::DeleteSpawnerValues(*this);
    // Hidden at once, freed at the end of the frame: the runtime's scene teardown walks a list of
    // root pointers, so destroying another root immediately from here would leave it dangling.
    if (GameObject* holder = _parent.Get()) {
        holder->SetActive(false);
        Destroy(*holder);
    }
    _slots.clear();
    core::BaseComponent::OnDestroy();
}

// ---- entry points ----

void Hydrell_Spawner::Spawn() {
    Spawn(DefaultCount);
}

void Hydrell_Spawner::Spawn(int /*count*/) {
    DropsUsed = 0;
    // A zero delay means a burst, emitted within this call; any other delay hands the work to a
    // coroutine that pours over time.
    if (DelayBetweenParticles == 0) {
        SpawnAll();
        return;
    }
    StartCoroutine(PourRoutine(0));
}

void Hydrell_Spawner::Spawn(int /*count*/, Vector3 /*pos*/) {
    StartCoroutine(PourRoutine(0));
}

void Hydrell_Spawner::Spawn(int /*count*/, Vector3 /*pos*/, Vector2 /*InitVelocity*/,
                            float /*delay*/) {
    StartCoroutine(PourRoutine(0));
}

void Hydrell_Spawner::SpawnAll() {
    SpawnAllParticles(transform().position(), initSpeed, DefaultCount, DelayBetweenParticles);
}

// Particles already in the scene stay as they are; Restore is the call that also takes them away.
void Hydrell_Spawner::StopSpawning() {
    _breakLoop = true;
    IsSpawning = false;
}

// Deactivates the particles but keeps their objects for reuse, and resets both counts to the pool
// size: with a pool of 100 and DefaultCount lowered to 30, it returns to 100. Before a pool exists
// the counts become 0, which SetupParticles later replaces with the real size.
void Hydrell_Spawner::Restore() {
    IsSpawning = false;
    _breakLoop = true;
    DropsUsed = 0;
    for (size_t i = 0; i < WaterDropsObjects.size(); ++i) {
        Slot* slot = SlotAt(i);
        if (slot == nullptr) continue;
        MetaballParticleClass* p = slot->particle.Get();
        if (p != nullptr && p->Active()) p->SetActive(false);
    }
    DefaultCount = AllBallsCount;
    usableDropsCount = AllBallsCount;
}

void Hydrell_Spawner::RunSpawner() {
    Hydrell_Spawner* self = instance ? instance.Get() : this;
    self->Spawn(self->DefaultCount);
}

void Hydrell_Spawner::StopSpawner() {
    Hydrell_Spawner* self = instance ? instance.Get() : this;
    self->Restore();
}

// Tests activeInHierarchy, so particles under a switched-off holder do not count as water even if
// they are active themselves.
bool Hydrell_Spawner::HadWaterOnScene() const {
    for (const auto& ref : WaterDropsObjects) {
        const GameObject* o = ref.Get();
        if (o != nullptr && o->activeInHierarchy()) return true;
    }
    return false;
}

MetaballParticleClass* Hydrell_Spawner::ParticleAt(int slot) {
    if (slot < 0) return nullptr;
    Slot* s = SlotAt(static_cast<size_t>(slot));
    return s != nullptr ? s->particle.Get() : nullptr;
}

// ---- the pool ----

Hydrell_Spawner::Slot* Hydrell_Spawner::SlotAt(size_t index) {
    if (index >= WaterDropsObjects.size()) return nullptr;
    GameObject* o = WaterDropsObjects[index].Get();
    if (o == nullptr) return nullptr;
    // Growing to the full pool size at once may move the slots, but later lookups in the same pool
    // do not, so a returned Slot pointer holds until the pool is resized or rebuilt.
    if (_slots.size() < WaterDropsObjects.size()) _slots.resize(WaterDropsObjects.size());
    Slot& s = _slots[index];
    // The components are looked up again only when the pool entry refers to a different object
    // than the cached one.
    if (s.object.Get() != o) {
        s.object = o;
        s.particle = o->GetComponent<MetaballParticleClass>();
        s.body = o->GetComponent<Rigidbody2D>();
        s.collider = o->GetComponent<CircleCollider2D>();
        s.sprite = o->GetComponent<SpriteRenderer>();
        s.trail = o->GetComponent<TrailRenderer>();
        CircleCollider2D* collider = s.collider.Get();
        // Read before ApplyContactReports can set the mask to 0, since this saved value is what
        // unmuting puts back. The muted flag must also start false here, to match a collider that
        // still has its own mask.
        s.callbackLayers = collider != nullptr ? collider->callbackLayers() : 0xFFFFFFFFu;
        s.quietParts = OnlyQuietParts(*o);
        s.muted = false;
        ApplyContactReports(s);
    }
    return &s;
}

// A settled pool has thousands of contacts beginning and ending between particles; nobody hears
// them unless the spawner's collision event has listeners, so they are not even recorded then.
void Hydrell_Spawner::ApplyContactReports(Slot& slot) {
    CircleCollider2D* collider = slot.collider.Get();
    if (collider == nullptr) return;
    // Muting needs both conditions: a particle with a component outside the quiet list keeps its
    // own mask even when the spawner's event has no listeners.
    bool mute = slot.quietParts && !_particleContactsHeard;
    if (mute == slot.muted) return;
    slot.muted = mute;
    collider->SetCallbackLayers(mute ? 0u : slot.callbackLayers);
}

bool Hydrell_Spawner::PoolMissing() {
    // Looking at the first entry is enough because the pool is created and destroyed as a whole,
    // under one holder.
    return WaterDropsObjects.empty() || !WaterDropsObjects[0];
}

// Replaces the whole pool: ends the current pour, finds and destroys the old holder, then makes
// fresh copies of DropObject. Pointers to old particles or slots must not be kept across this
// call.
void Hydrell_Spawner::SetupParticles(bool spawnAfterCreated) {
    _breakLoop = true;
    ++_pourGeneration;
    const std::string holderName = std::string(_parentNameID) + std::to_string(GetInstanceID());
    // The holder reference may be empty while the pool still exists; the first particle's parent
    // then leads back to it. Failing that, the search below looks for a root with the name made
    // from this spawner's instance ID.
    if (!_parent && !WaterDropsObjects.empty() && WaterDropsObjects[0]) {
        if (GameObject* p = WaterDropsObjects[0]->parent()) _parent = p;
    }
    if (!_parent) {
        for (GameObject* root : gameObject().scene() != nullptr
                                    ? gameObject().scene()->GetRootGameObjects()
                                    : std::vector<GameObject*>{}) {
            if (root->name == holderName) {
                DestroyImmediate(*root);
                break;
            }
        }
    }
    // Destroyed immediately rather than at the end of the frame, so the old holder is gone before
    // a new one with the same name is created.
    if (GameObject* old = _parent.Get()) DestroyImmediate(*old);
    WaterDropsObjects.clear();
    _slots.clear();

    GameObject& holder = GameObject::Create(holderName);
    _parent = holder;
    GameObject* source = DropObject.Get();
    if (source == nullptr) {
        Log::Error("Hydrell Spawner '" + gameObject().name + "' has no DropObject to pool");
        AllBallsCount = 0;
        return;
    }
    // A negative DropCount gives an empty pool. The list gets its full size before the loop
    // because SlotAt rejects indexes beyond it; that, and storing the copy first, is why its
    // result can be dereferenced without a check.
    int count = std::max(0, DropCount);
    WaterDropsObjects.resize(static_cast<size_t>(count));
    gameObject().layer = LayerMask::NameToLayer("Water");
    Vector3 at = transform().position();
    for (int i = 0; i < count; ++i) {
        GameObject& copy = *Instantiate(*source, at, Quaternion::identity(), &holder.transform());
        WaterDropsObjects[static_cast<size_t>(i)] = copy;
        Slot& slot = *SlotAt(static_cast<size_t>(i));
        PrepareParticle(slot, copy);
    }
    AllBallsCount = static_cast<int>(WaterDropsObjects.size());
    if (DefaultCount <= 0) {
        // A spawner that never ran Restore still pours its whole pool by default.
        DefaultCount = AllBallsCount;
        usableDropsCount = AllBallsCount;
    }
    if (HydrellEmissionType == EmissionType::ParticleSystem) {
        DropsUsed = 0;
        _spawnedDrops = 0;
    }
    // New particles need the style sent again even if no value changed, so the next SetWaterParams
    // call skips its comparison.
    _forceToRefresh = true;
    RestoreCheckingFillShape();
    if (spawnAfterCreated) Spawn(DefaultCount);
}

void Hydrell_Spawner::PrepareParticle(Slot& slot, GameObject& object) {
    MetaballParticleClass* particle = slot.particle.Get();
    if (particle != nullptr) particle->SetActive(false);
    if (Rigidbody2D* body = slot.body.Get()) body->SetVelocity({0, 0});
    object.transform().SetLocalScale({size, size, 1});
    // The first particle sets the layer for the whole pool: slot 0 keeps the layer it was copied
    // with, and later slots take it over.
    GameObject* first = WaterDropsObjects[0].Get();
    object.layer = first != nullptr ? first->layer : object.layer;
    object.tag = ParticlesTag;

    Transform* glow = object.transform().Find("_glow");
    // Reuses a "_glow" child if the copy brought one along, and gives it the particle's own sprite
    // in the glow colour. With the effect off, such a child is removed.
    if (GlowEffect) {
        if (glow == nullptr) {
            GameObject& g = GameObject::Create("_glow", object);
            glow = &g.transform();
        }
        glow->SetLocalPosition({0, 0, -1});
        glow->SetLocalScale({GlowSize, GlowSize, GlowSize});
        auto* renderer = glow->gameObject().GetComponent<SpriteRenderer>();
        if (renderer == nullptr) renderer = glow->gameObject().AddComponent<SpriteRenderer>().Get();
        if (SpriteRenderer* own = slot.sprite.Get()) renderer->sprite = own->sprite;
        renderer->color = GlowColor;
        renderer->sortingOrder = GlowSortingOrder;
    } else if (glow != nullptr) {
        DestroyImmediate(glow->gameObject());
    }

    if (SpriteRenderer* sprite = slot.sprite.Get()) sprite->color = FillColor;
    if (TrailRenderer* trail = slot.trail.Get()) {
        trail->startColor = FillColor;
        trail->endColor = FillColor;
    }
    ApplyTrail(slot);
    if (particle != nullptr) {
        particle->BlendingColor = Blending;
        particle->SpawnerParent = this;
    }
}

void Hydrell_Spawner::ApplyTrail(Slot& slot) const {
    TrailRenderer* trail = slot.trail.Get();
    if (trail == nullptr) return;
    // A start width of zero or less means no trail at all. The enabled flag is set on both paths,
    // so raising the width later brings the trail back.
    if (TrailStartSize <= 0) {
        trail->SetEnabled(false);
        return;
    }
    trail->SetEnabled(true);
    trail->startWidth = TrailStartSize;
    trail->endWidth = TrailEndSize;
    trail->time = TrailDelay;
}

// The shortcut applies only with AutoMass on. With a fixed Mass the setters run on each call,
// because mass is not among the compared values and a change to it would otherwise be missed.
void Hydrell_Spawner::ApplyBodySettings(Slot& slot) const {
    Rigidbody2D* body = slot.body.Get();
    CircleCollider2D* collider = slot.collider.Get();
    // Runs for every particle each frame: when nothing differs, every setter below would return
    // at once, so they are not even called.
    if (body != nullptr && collider != nullptr && AutoMass && body->useAutoMass() &&
        body->sharedMaterial() == PhysicMat && body->drag() == LinearDrag &&
        body->angularDrag() == AngularDrag && body->gravityScale() == GravityScale &&
        body->freezeRotation() == FreezeRotation && collider->sharedMaterial() == PhysicMat &&
        collider->radius() == ColliderSize)
        return;
    if (body != nullptr) {
        body->SetSharedMaterial(PhysicMat);
        body->SetDrag(LinearDrag);
        body->SetAngularDrag(AngularDrag);
        body->SetGravityScale(GravityScale);
        // Auto mass is switched before the mass is written, so Mass is set only on a body that no
        // longer derives it from its collider.
        body->SetUseAutoMass(AutoMass);
        if (!AutoMass) body->SetMass(Mass);
        body->SetFreezeRotation(FreezeRotation);
    }
    if (collider != nullptr) {
        collider->SetSharedMaterial(PhysicMat);
        collider->SetRadius(ColliderSize);
    }
}

// ---- style ----

void Hydrell_Spawner::SetWaterParams(Color fill, Color fresnel, float alphaCutoff,
                                     float /*multiplier*/) {
    // Fill, fresnel and cutoff are compared as passed in, the rest as the fields stand now. Every
    // value compared here must also be stored below, or one change would cause a push on each
    // later call.
    bool unchanged = SameColor(fill, _lastFillColor) && SameColor(StrokeColor, _lastStrokeColor) &&
                     SameColor(fresnel, _lastFresnelColor) && alphaCutoff == _lastAlphaCutOff &&
                     AlphaStroke == _lastAlphaStroke && SameColor(TintColor, _lastTintColor) &&
                     Intensity == _lastIntensity && LensMag == _lastLensMag &&
                     Distortion == _lastDistortion && DistortionSpeed == _lastDistortionSpeed &&
                     GlossOffset == _lastGlossOffset &&
                     static_cast<int>(HydrellType) == _lastTypeID && !_forceToRefresh;
    if (!unchanged) {
        SpawnersManager::ChangeSpawnerValues(instance ? *instance : *this);
        _lastFillColor = fill;
        _lastStrokeColor = StrokeColor;
        _lastFresnelColor = fresnel;
        _lastAlphaCutOff = alphaCutoff;
        _lastAlphaStroke = AlphaStroke;
        _lastTintColor = TintColor;
        _lastIntensity = Intensity;
        _lastLensMag = LensMag;
        _lastDistortion = Distortion;
        _lastDistortionSpeed = DistortionSpeed;
        _lastGlossOffset = GlossOffset;
        _lastTypeID = static_cast<int>(HydrellType);
        _forceToRefresh = false;
    }
    // Sorting is tracked apart from the style, so changing it alone does not resend the other
    // values.
    if (Sorting != _lastSorting) {
        _lastSorting = Sorting;
        SpawnersManager::SetSorting(Sorting);
    }
}

// ---- events ----

void Hydrell_Spawner::InvokeOnShapeFill(GameObject* obj, GameObject* results) {
    if (OnValidateShapeFill.HasListeners()) OnValidateShapeFill.Invoke(obj, results);
}

// Has an effect only while the event has listeners, the same condition FixedUpdate uses to decide
// whether quiet particles report contacts.
void Hydrell_Spawner::InvokeOnParticleCollision(GameObject* obj, GameObject* other) {
    OnParticleCollisionList.Invoke(obj, other);
}

void Hydrell_Spawner::InvokeOnSpawnerStart(GameObject* obj) {
    // Start and end events concern a single object, so listeners must expect null as the second
    // argument.
    if (OnSpawnerAboutStart.HasListeners()) OnSpawnerAboutStart.Invoke(obj, nullptr);
}

void Hydrell_Spawner::InvokeOnSpawnerEnd(GameObject* obj) {
    OnSpawnerAboutEnd.Invoke(obj, nullptr);
}

void Hydrell_Spawner::InvokeOnSpawnerEmittinEachParticle(GameObject* obj, GameObject* obj2) {
    OnSpawnerEmitingParticle.Invoke(obj, obj2);
}

}  // namespace liquid

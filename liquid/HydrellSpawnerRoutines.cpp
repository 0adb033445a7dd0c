// The spawner's timed steps: pouring, bursts, keeping idle particles in step, start-up and the
// fill validation.
#include <algorithm>
#include <span>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "liquid/ColliderFiller.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"

namespace liquid {

using namespace engine;

// Shared by EmitPoured and PlaceFilled, which call it before activating the particle. It
// dereferences the slot's particle unchecked, so a caller must have tested it.
void Hydrell_Spawner::ApplyEmissionSettings(Slot& slot) {
    MetaballParticleClass& particle = *slot.particle;
    slot.object->transform().SetLocalScale({size, size, 1});
    if (SpriteRenderer* sprite = slot.sprite.Get()) sprite->color = FillColor;
    SetWaterParams(FillColor, StrokeColor, AlphaCutOff, 0);
    ApplyTrail(slot);
    particle.Velocity_Limiter_X = SpeedLimiterX;
    particle.Velocity_Limiter_Y = SpeedLimiterY;
    ApplyBodySettings(slot);
}

void Hydrell_Spawner::EmitPoured(Slot& slot) {
    MetaballParticleClass& particle = *slot.particle;
    GameObject& object = *slot.object;
    _canInvokeAttheEnd = true;
    // Zero and negative lifetimes are folded into -1, the value PlaceFilled gives its particles
    // too.
    particle.LifeTime = LifeTime > 0 ? LifeTime : -1;
    const Vector3 right = transform().right();
    // A jitter of 0.1 shifts the start by -0.1 to 0.1 along the spawner's right axis; without
    // jitter no random number is drawn.
    const float sideways = SpoutJitter > 0 ? _jitter.Range(-SpoutJitter, SpoutJitter) : 0.0f;
    object.transform().SetPosition(transform().position() + right * sideways);
    ApplyEmissionSettings(slot);
    particle.ScaleDown = ScaleDown;
    particle.SetActive(true);
    if (Rigidbody2D* body = slot.body.Get()) {
        Vector3 up = transform().up();
        // Pours leave against the spawner's up axis: unrotated, a Speed of 3 gives (0, -3).
        body->SetVelocity(Vector2{-up.x * Speed, -up.y * Speed});
    }
    ++DropsUsed;
    // PourRoutine compares this count with DropCount and resets it when a run completes; DropsUsed
    // keeps counting across runs.
    ++_spawnedDrops;
}

// Returns false, changing nothing, for a negative index, an absent slot or an empty one. It does
// not test whether the particle is already active, so a repeated index moves a live particle.
bool Hydrell_Spawner::PlaceFilled(int index, Vector3 at) {
    Slot* slot = index >= 0 ? SlotAt(static_cast<size_t>(index)) : nullptr;
    if (slot == nullptr || !slot->particle) return false;
    MetaballParticleClass& particle = *slot->particle;
    // Placed before the body settings, so a collider resized for the spawner is rebuilt on the
    // point and never overlaps its neighbours from the template's size.
    slot->object->transform().SetPosition(at);
    ApplyEmissionSettings(*slot);
    particle.LifeTime = -1;
    particle.ScaleDown = false;
    particle.SetActive(true);
    if (Rigidbody2D* body = slot->body.Get()) body->SetVelocity({0, 0});
    return true;
}

// Walks the pool, emitting idle particles one at a time with a wait after each, and looks for the
// end of the run only after a full pass. More than DropCount particles can therefore leave in one
// run.
Routine Hydrell_Spawner::PourRoutine(int /*unused*/) {
    if (IsSpawning) co_return;
    if (HydrellEmissionType == EmissionType::FillerCollider) {
        Log::Error(
            "You're trying spawn particles in a Filler type. You should create a water "
            "spawner instead");
        co_return;
    }
    if (PoolMissing()) SetupParticles(false);
    IsSpawning = true;
    _breakLoop = false;
    // A routine stopped earlier must not resume when this pour clears the stop request.
    const int generation = ++_pourGeneration;
    // Example: pour 1 sleeps in its delay, a stop is requested, then pour 2 clears the request and
    // takes generation 2. Pour 1 wakes, finds its own number outdated and ends.
    auto stopped = [this, generation] { return _breakLoop || generation != _pourGeneration; };
    InvokeOnSpawnerStart(&gameObject());
    while (true) {
        for (size_t i = 0; i < WaterDropsObjects.size(); ++i) {
            if (stopped()) co_return;
            Slot* slot = SlotAt(i);
            if (slot == nullptr || !slot->particle || slot->particle->Active()) continue;
            EmitPoured(*slot);
            // Kept across the wait in place of the slot, because other code can run and change the
            // pool while the routine is suspended.
            Ref<GameObject> emitted = slot->object;
            if (DelayBetweenParticles < 0.001f)
                co_yield nullptr;
            else
                co_yield WaitForSeconds{DelayBetweenParticles};
            InvokeOnSpawnerEmittinEachParticle(&gameObject(), emitted.Get());
        }
        // Also keeps the outer loop from spinning: a pass that finds no idle particle reaches no
        // other yield.
        co_yield WaitForEndOfFrame{};
        // A run that completed before a stop still reports its end; the stop is honoured at the
        // next pool step. A newer pour owns the run, though.
        if (generation != _pourGeneration) co_return;
        if (_spawnedDrops >= DropCount) {
            // The flag is set by an emission, so the end event fires once per run and not for a
            // run that emitted nothing.
            if (_canInvokeAttheEnd) {
                InvokeOnSpawnerEnd(&gameObject());
                _canInvokeAttheEnd = false;
            }
            _spawnedDrops = 0;
            if (!Loop) co_return;
        }
    }
}

// Emits a burst within one call, with no waits. A negative count takes all idle particles; a count
// of 5 stops after the fifth unless Loop is set, which lets the burst use up the pool.
void Hydrell_Spawner::SpawnAllParticles(Vector3 pos, Vector2 initialSpeed, int count,
                                        float /*delay*/) {
    if (PoolMissing()) SetupParticles(false);
    IsSpawning = true;
    int emitted = 0;
    for (size_t i = 0; i < WaterDropsObjects.size(); ++i) {
        Slot* slot = SlotAt(i);
        if (slot == nullptr || !slot->particle || slot->particle->Active()) continue;
        MetaballParticleClass& particle = *slot->particle;
        particle.LifeTime = LifeTime;
        slot->object->transform().SetPosition(pos);
        particle.SetActive(true);
        // A requested speed no longer than 0.00001 counts as not given and falls back to
        // initSpeed.
        Vector2 v = initialSpeed.SqrMagnitude() <= 1e-10f ? initSpeed : initialSpeed;
        if (DynamicChanges) {
            v = initSpeed;
            slot->object->transform().SetLocalScale({size, size, 1});
            SetWaterParams(FillColor, StrokeColor, AlphaCutOff, 0);
        }
        if (Rigidbody2D* body = slot->body.Get()) body->SetVelocity(v);
        ++DropsUsed;
        if (count >= 0) {
            ++emitted;
            if (emitted >= count && !Loop) break;
        }
    }
}

// Runs once per frame for as long as the coroutine lives. Only inactive sprites are recoloured, so
// live particles keep their sprite colour, while limiters and body settings reach active ones too.
Routine Hydrell_Spawner::UpdateQuietParticleProperties() {
    while (true) {
        // The style is pushed with the first particle; once pushed, repeating it changes nothing.
        bool stylePushed = false;
        for (size_t i = 0; i < WaterDropsObjects.size(); ++i) {
            Slot* slot = SlotAt(i);
            if (slot == nullptr) continue;
            MetaballParticleClass* particle = slot->particle.Get();
            if (particle == nullptr) continue;
            if (!particle->Active()) {
                if (SpriteRenderer* sprite = slot->sprite.Get()) sprite->color = FillColor;
            }
            if (!stylePushed) {
                SetWaterParams(FillColor, StrokeColor, AlphaCutOff, 0);
                _lastFillColor = FillColor;
                stylePushed = true;
            }
            particle->Velocity_Limiter_X = SpeedLimiterX;
            particle->Velocity_Limiter_Y = SpeedLimiterY;
            ApplyBodySettings(*slot);
        }
        co_yield nullptr;
    }
}

Routine Hydrell_Spawner::StartupRoutine() {
    co_yield WaitForSeconds{0.25f};
    co_yield WaitForEndOfFrame{};
    _startupDone = true;
    // Only a particle system that simulates on awake pours by itself; other spawners start the
    // idle upkeep and let a ColliderFiller on the same object, if there is one, place the
    // particles.
    if (Runtime::Get().IsRunning() && SimulateOnAwake &&
        HydrellEmissionType == EmissionType::ParticleSystem) {
        Restore();
        co_yield nullptr;
        Spawn(DefaultCount);
    } else {
        _keepsIdleParticles = true;
        StartCoroutine(UpdateQuietParticleProperties());
        if (auto* filler = GetComponent<ColliderFiller>()) filler->Fill();
    }
}

// ---- fill validation ----

void Hydrell_Spawner::RestoreCheckingFillShape() {
    if (gameObject().activeInHierarchy()) StartCoroutine(RestoreCheckingFillShapeRoutine());
}

Routine Hydrell_Spawner::RestoreCheckingFillShapeRoutine() {
    co_yield WaitForSeconds{0.2f};
    // Makes a running CheckShapeFill leave at its next test of the flag.
    _breakCheckOnFill = true;
    _checkOnFillComplete = false;
    // Grown to the wanted size; colliders already configured are kept.
    if (!ShapeFillColliders.empty() &&
        static_cast<int>(ShapeFillColliders.size()) < ShapeFillColliderCount)
        ShapeFillColliders.resize(static_cast<size_t>(ShapeFillColliderCount));
}

// Polls the shapes once per physics step until a pass finds one filled or a stop is requested.
// Shapes filled in the same pass are all reported.
Routine Hydrell_Spawner::CheckShapeFill() {
    _checkOnFillRunning = true;
    ContactFilter2D filter;
    filter.useTriggers = true;
    int layer = DropObject ? DropObject->layer : gameObject().layer;
    filter.SetLayerMask(PhysicsWorld::Get().GetLayerCollisionMask(layer));
    // The buffer bounds how many overlaps can be returned; it keeps at least one entry even when
    // DropCount is 0.
    std::vector<Ref<Collider2D>> results(static_cast<size_t>(std::max(1, DropCount)));
    while (true) {
        for (size_t i = 0; i < ShapeFillColliders.size(); ++i) {
            Collider2D* target = ShapeFillColliders[i].Get();
            if (target == nullptr) continue;
            int count = PhysicsWorld::Get().OverlapCollider(*target, filter, std::span(results));
            // A filler is measured against the drops counted as used, other types against
            // DropCount: with 50 drops and an accuracy of 0.8, 40 overlaps are enough.
            int budget =
                HydrellEmissionType == EmissionType::FillerCollider ? DropsUsed : DropCount;
            // An empty shape is never filled, even against an empty budget.
            if (count > 0 &&
                static_cast<float>(count) >= ShapeFillAccuracy * static_cast<float>(budget)) {
                InvokeOnShapeFill(&gameObject(), &target->gameObject());
                _breakCheckOnFill = true;
                _checkOnFillComplete = true;
            }
        }
        if (_breakCheckOnFill) break;
        co_yield WaitForFixedUpdate{};
        // Tested again after the wait, so a stop raised meanwhile ends the check without another
        // overlap query.
        if (_breakCheckOnFill) break;
    }
    _checkOnFillRunning = false;
    // Cleared on the way out; left set, it would end the next check after a single pass.
    _breakCheckOnFill = false;
}

}  // namespace liquid

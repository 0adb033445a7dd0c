/*
 * Connects a spawner's events to the gameplay components a prop has set. Builders fill in the
 * references they need, and Start adds listeners for those alone, so an empty field costs nothing.
 * Particle collisions go to force, lava or hot plate handlers, shape fills to scoring or tipping,
 * and emission to sound.
 */
#include "content/props/SpawnerHooks.h"

#include "gameplay/props/ActionDispatcher.h"
#include "gameplay/props/ApplyPhysicsForceManager.h"
#include "gameplay/props/DeleteTriggerBoundingBox.h"
#include "gameplay/props/LavaEvents.h"
#include "gameplay/props/PlaySoundOnEverySpawn.h"
#include "gameplay/props/SimpleRotation.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

using engine::GameObject;
using engine::Ref;

// Wiring waits for Start because builders assign the fields after AddComponent has returned. A
// reference set after Start has run is not picked up.
void SpawnerHooks::Start() {
    liquid::Hydrell_Spawner* source = spawner.Get();
    if (source == nullptr) return;
    // Each listener holds a reference, so a prop destroyed first is simply skipped.
    if (pushed) {
        // The lambda copies the reference instead of capturing `this`, so it doesn't depend on
        // this component staying alive.
        source->OnParticleCollisionList.AddListener(
            [target = pushed](GameObject* drop, GameObject* other) {
                if (target) target->ApplyForceToBody(drop, other);
            });
    }
    if (lava) {
        source->OnParticleCollisionList.AddListener(
            [target = lava](GameObject* drop, GameObject* other) {
                if (target) target->OnCollideLava(drop, other);
            });
    }
    if (hotPlate) {
        source->OnParticleCollisionList.AddListener(
            [target = hotPlate](GameObject* drop, GameObject* other) {
                if (target) target->DeleteOnCollide(drop, other);
            });
    }
    // The spawner only watches its fill shapes for persistent listeners.
    if (scorer) {
        source->OnValidateShapeFill.AddPersistentListener(
            [target = scorer](GameObject* spawnerObject, GameObject* filled) {
                if (target) target->Scored(spawnerObject, filled);
            });
    }
    if (tipped) {
        // Tipping begins first, then the spawner's fill check is restored so that a later fill can
        // be reported. If the tipping target is gone, the early return skips the restore too.
        source->OnValidateShapeFill.AddPersistentListener(
            [target = tipped, from = spawner](GameObject*, GameObject*) {
                if (!target) return;
                target->StartRotation();
                if (from) from->RestoreCheckingFillShape();
            });
    }
    if (emitSound) {
        source->OnSpawnerEmitingParticle.AddListener(
            [target = emitSound](GameObject*, GameObject*) {
                if (target) target->PlaySound();
            });
    }
}

}  // namespace content::props

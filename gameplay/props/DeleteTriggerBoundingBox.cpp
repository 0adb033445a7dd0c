/*
 * Deactivates drops reported as touching this object and plays steam where they were, using a pool
 * filled once in Start.
 */
#include "gameplay/props/DeleteTriggerBoundingBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "gameplay/props/PropCopies.h"
#include "liquid/MetaballParticleClass.h"

namespace gameplay {

void DeleteTriggerBoundingBox::Start() {
    FillWithCopiesOfFirst(SteamPS, "DeleteTriggerBoundingBox");
}

void DeleteTriggerBoundingBox::DeleteOnCollide(engine::GameObject* drop,
                                               engine::GameObject* other) {
    // The listener may hear of hits on other objects, so those are filtered out here.
    if (drop == nullptr || other != &gameObject()) return;
    if (auto* particle = drop->GetComponent<liquid::MetaballParticleClass>())
        particle->SetActive(false);
    // With each steam effect busy, the drop still vanishes, just without a puff.
    if (engine::ParticleSystem* steam = FirstIdle(SteamPS)) {
        steam->transform().SetPosition(drop->transform().position());
        steam->Play();
    }
}

}  // namespace gameplay

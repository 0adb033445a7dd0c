/*
 * Deactivates a particle on contact, checking the liquid tag first so that other objects are left
 * alone before any component lookup.
 */
#include "gameplay/props/DeleteParticles.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "liquid/MetaballParticleClass.h"

namespace gameplay {

void DeleteParticles::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (other == nullptr || other->tag != liquid::MetaballParticleClass::kLiquidTag) return;
    if (auto* particle = other->GetComponent<liquid::MetaballParticleClass>())
        particle->SetActive(false);
}

}  // namespace gameplay

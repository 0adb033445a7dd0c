/*
 * Freezes and recolours a water particle when lava reports touching it, then plays an idle steam
 * effect from the pool that Start fills.
 */
#include "gameplay/props/LavaEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "gameplay/props/PropCopies.h"
#include "liquid/MetaballParticleClass.h"

namespace gameplay {

void LavaEvents::Start() {
    FillWithCopiesOfFirst(steamP, "LavaEvents");
}

void LavaEvents::OnCollideLava(engine::GameObject* p1, engine::GameObject* p2) {
    if (p1 == nullptr || p2 == nullptr || p1->tag == p2->tag) return;
    // Order matters: the lava must be p1 with the liquid tag and the water p2 with "Player"; a
    // swapped pair is ignored.
    if (p1->tag != liquid::MetaballParticleClass::kLiquidTag || p2->tag != "Player") return;
    if (auto* water = p2->GetComponent<liquid::MetaballParticleClass>()) {
        if (feverMode) water->LifeTime = kFeverLifeTime;
        water->SetColor(kRockColor);
        water->SetHighDensity(true);
        water->SetFreeze(true);
        water->removeGlow();
    }
    // Steam rises even if p2 has no particle component.
    if (engine::ParticleSystem* steam = FirstIdle(steamP)) {
        steam->transform().SetPosition(p1->transform().position());
        steam->Play();
    }
}

}  // namespace gameplay

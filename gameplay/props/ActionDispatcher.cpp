/*
 * Reacts to a filled target by raising the score and triggering the feedback.
 */
#include "gameplay/props/ActionDispatcher.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "liquid/Hydrell_Spawner.h"

namespace gameplay {

// The score rises on every call, even with null objects. Each reference is optional, so a missing
// text, sound or effect skips just that part.
void ActionDispatcher::Scored(engine::GameObject* g1, engine::GameObject* g2) {
    ++score;
    if (engine::Text* text = TextScore.Get()) text->text = std::to_string(score);
    if (g1 != nullptr) {
        if (auto* spawner = g1->GetComponent<liquid::Hydrell_Spawner>())
            spawner->RestoreCheckingFillShape();
    }
    if (g2 != nullptr) {
        // Disables the target's box collider once it has been counted.
        if (auto* box = g2->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    }
    if (engine::AudioSource* source = audio.Get()) source->Play();
    if (engine::ParticleSystem* burst = confetti.Get()) burst->Play();
}

}  // namespace gameplay

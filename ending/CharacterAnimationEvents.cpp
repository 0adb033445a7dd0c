/*
 * Turns named events in the character's animation clips into sounds and camera zooms.
 * ReceiveAnimationEvent looks the name up in a table and calls the matching method. Most are
 * one-shot calls, but FartSound starts a routine whose flag and handle live until OnDisable.
 */
#include "ending/CharacterAnimationEvents.h"

#include "ending/CameraMoves.h"
#include "ending/ReactionSound.h"
#include "engine/animation/AnimationEventTable.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "presentation/sound/AudioManager.h"
#include "presentation/sound/GameSounds.h"

namespace ending {

void CharacterAnimationEvents::PlayLavaExplosionSound() {
    PlayReactionSound(presentation::sound::GameSounds::LavaExplosion);
}

void CharacterAnimationEvents::PlayQuestionSound() {
    PlayReactionSound(presentation::sound::GameSounds::LavaExplosion);
}

void CharacterAnimationEvents::ZoomCamera(float value) {
    // The main camera is looked up at each event, so a changed camera is picked up.
    if (engine::Camera* camera = engine::Camera::main()) TweenFieldOfView(*camera, value);
}

void CharacterAnimationEvents::Electric() {
    PlayReactionSound(presentation::sound::GameSounds::Electric);
}

void CharacterAnimationEvents::FlashSpeed() {
    PlayReactionSound(presentation::sound::GameSounds::ElectricSpeed);
}

void CharacterAnimationEvents::PlayDrinkSound() {
    if (auto* audio = presentation::sound::AudioManager::instance()) audio->PlayDrinkWater();
}

void CharacterAnimationEvents::StopDrinkSound() {
    if (auto* audio = presentation::sound::AudioManager::instance()) audio->StopDrinkWater();
}

void CharacterAnimationEvents::FartSound() {
    // A clip passing its event again must not start a second loop over the first.
    if (fartLooping_) return;
    // Checked before the flag is set: a flag raised on an inactive model would block later calls
    // until the next OnDisable.
    if (!gameObject().activeInHierarchy()) return;
    fartLooping_ = true;
    fartLoop_ = StartCoroutine(FartLoop());
}

void CharacterAnimationEvents::OnDisable() {
    // The loop ends with the model's activity; a later FartSound starts a fresh one.
    StopCoroutine(fartLoop_);
    fartLoop_ = {};
    // Must be cleared along with the handle, or FartSound would return early after the model is
    // shown again.
    fartLooping_ = false;
}

engine::Routine CharacterAnimationEvents::FartLoop() {
    while (true) {
        PlayReactionSound(presentation::sound::GameSounds::Fart);
        // The wait follows the sound, so it plays at about 0, 5 and 10 s.
        co_yield engine::WaitForSeconds{5.0f};
    }
}

bool CharacterAnimationEvents::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    using Self = CharacterAnimationEvents;
    // Built once, on the first event, and shared by all instances. The strings must match the
    // event names in the clips, so renaming a method must leave its string alone.
    static const engine::AnimationEventTable<Self> table{
        {"PlayLavaExplosionSound", &Self::PlayLavaExplosionSound},
        {"PlayQuestionSound", &Self::PlayQuestionSound},
        {"ZoomCamera", &Self::ZoomCamera},
        {"Electric", &Self::Electric},
        {"FlashSpeed", &Self::FlashSpeed},
        {"PlayDrinkSound", &Self::PlayDrinkSound},
        {"StopDrinkSound", &Self::StopDrinkSound},
        {"FartSound", &Self::FartSound},
    };
    return table.Call(*this, event);
}

}  // namespace ending

/*
 * Looks up the sound manager on each call and drops the key silently without one.
 */
#include "ending/ReactionSound.h"

#include "presentation/sound/SoundManager.h"

namespace ending {

void PlayReactionSound(std::string_view key) {
    if (auto* sounds = presentation::sound::SoundManager::Instance()) sounds->PlaySound(key, 1);
}

}  // namespace ending

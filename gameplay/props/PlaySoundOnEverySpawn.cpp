/*
 * Restarts or starts one source per call, and stays silent without one.
 */
#include "gameplay/props/PlaySoundOnEverySpawn.h"

#include "engine/audio/AudioSource.h"

namespace gameplay {

void PlaySoundOnEverySpawn::PlaySound() {
    if (engine::AudioSource* source = sfx.Get()) source->Play();
}

}  // namespace gameplay

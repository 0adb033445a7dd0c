/*
 * Forwards the master volume and pause to the current audio system; without one, reads quietly
 * give 1 and false, while writes go through CurrentOrWarn and change nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
    AudioSystem* system = AudioSystem::Current();
    return system != nullptr ? system->volume() : 1;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::CurrentOrWarn()) system->SetVolume(volume);
}

bool AudioListener::pause() {
    AudioSystem* system = AudioSystem::Current();
    return system != nullptr && system->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* system = AudioSystem::CurrentOrWarn()) system->SetPaused(paused);
}

}  // namespace engine

/*
 * Builds the two sound objects along the same path: create the object inactive, add two sources
 * that stay quiet on waking, add the manager, hand it the sources, wire its clips, then activate
 * it. The clips must be in the asset registry before the wiring, which looks them up by name.
 * Handles to both managers go back to the caller together.
 */
#include "content/audio/SoundServices.h"

#include <string>

#include "content/audio/SoundNames.h"
#include "content/audio/SynthesizedSounds.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace content {

namespace {

engine::AudioSource& QuietSource(engine::GameObject& object) {
    engine::AudioSource& source = *object.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    return source;
}

}  // namespace

SoundServices CreateSoundServices() {
    // The clips are registered together, so finding this one name means the whole set is already
    // there.
    if (!engine::AssetRegistry::Has<engine::AudioClip>(std::string(SoundNames::MusicHome))) {
        RegisterSynthesizedSounds();
    }
    SoundServices made;
    // Built inactive, so the managers wake with their sources and clips in place.
    engine::GameObject& sound = engine::GameObject::Create("SoundManager");
    sound.SetActive(false);
    engine::AudioSource& music = QuietSource(sound);
    engine::AudioSource& effects = QuietSource(sound);
    auto manager = sound.AddComponent<presentation::sound::SoundManager>();
    manager->musicSource = music;
    manager->soundSource = effects;
    WireSoundManager(*manager);
    sound.SetActive(true);
    made.soundManager = manager;

    engine::GameObject& water = engine::GameObject::Create("AudioManager");
    water.SetActive(false);
    engine::AudioSource& pour = QuietSource(water);
    engine::AudioSource& drink = QuietSource(water);
    auto audio = water.AddComponent<presentation::sound::AudioManager>();
    audio->waterFallSfx = pour;
    audio->waterDrinkSfx = drink;
    // Comes after both sources are set, since the wiring skips a source that is null.
    WireAudioManager(*audio);
    water.SetActive(true);
    made.audioManager = audio;
    return made;
}

}  // namespace content

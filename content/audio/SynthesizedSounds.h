#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace presentation::sound {
class AudioManager;
class GameSoundData;
class SoundManager;
}  // namespace presentation::sound

namespace content {

/// Registers every synthesized clip with the asset registry under its name (the game's sound
/// table and SoundNames). The clips are made on worker threads from this call on; a Find waits
/// for its clip. Call once per runtime, early in start-up.
void RegisterSynthesizedSounds();
/// Every registered sound name, the table's first.
std::vector<std::string> SynthesizedSoundNames();
/// The clip of that name, made now; null for an unknown name.
std::shared_ptr<engine::AudioClip> SynthesizeSound(const std::string& name);

/// The catalogue of the game's 20 named clips, from the registry.
std::shared_ptr<presentation::sound::GameSoundData> MakeGameSoundCatalogue();
/// Gives the manager its catalogue, default music and button click. Call while the scene is
/// built, before the manager wakes and starts the music.
void WireSoundManager(presentation::sound::SoundManager& manager);
/// Gives the pouring and drinking sources their loops (looping, not played on awake).
void WireAudioManager(presentation::sound::AudioManager& manager);

}  // namespace content

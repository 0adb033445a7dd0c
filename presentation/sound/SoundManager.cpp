/*
 * Plays music on one source and one-shot effects on another, at volumes kept in the settings
 * store. A volume setter writes the setting and its source, then raises OnVolumeChange; the
 * listener added in PostAwake reads the settings back into volumeMusic_ and volumeSound_, which
 * the play methods use. The stored values therefore lead and the cached pair follows. OnDestroy
 * takes back the click-sound registration and both subscriptions.
 */
#include "presentation/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/settings/Settings.h"

namespace presentation::sound {

namespace {

// Adding and removing both build their delegate here, because a lambda cannot be compared: the
// owner and the name are what identify the listener, and they must be the same both times.
core::EventDelegate<OnVolumeChange> VolumeListener(SoundManager* manager) {
    return core::EventDelegate<OnVolumeChange>(
        static_cast<const engine::Object*>(manager), "SoundManager.OnVolumeChange",
        [manager](const OnVolumeChange&) { manager->CacheVolumes(); });
}

float Clamp01(float v) {
    // NaN is caught first because std::clamp would pass it through. Otherwise 1.5 gives 1 and -0.2
    // gives 0.
    return std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void SoundManager::Awake() {
    SingletonDontDestroyMono::Awake();
    // The base Awake settles which copy holds the singleton slot, so it runs first; a duplicate
    // must not take over the click sound.
    if (State().instance.Get() == this) core::ButtonClickSound::Register(*this);
}

void SoundManager::PostAwake() {
    // Nothing is heard at a scene unload; the subscription only keeps the hook in place.
    sceneUnloaded_.connection =
        engine::SceneManager::sceneUnloaded().Connect([](engine::Scene&) {});
    core::EventManager::Instance().AddListener(VolumeListener(this), true);
    // Must come before the music starts: the cached volume is 1 until now, so a stored 0 would go
    // unnoticed by PlayMusic.
    CacheVolumes();
    PlayMusicDefault();
}

void SoundManager::OnDestroy() {
    core::ButtonClickSound::Unregister(*this);
    sceneUnloaded_.connection.Disconnect();
    // Looks the bus up without creating it, since it may already be gone during teardown.
    if (auto* bus = engine::FindService<core::EventManager>()) {
        bus->RemoveListener(VolumeListener(this));
    }
    SingletonDontDestroyMono::OnDestroy();
}

void SoundManager::OnVolumeChanged(const OnVolumeChange& /*change*/) {
    CacheVolumes();
}

void SoundManager::CacheVolumes() {
    volumeMusic_ = GetMusicVolume();
    volumeSound_ = GetSoundVolume();
}

void SoundManager::PlaySound(const Clip& clip, float volumeScale) {
    if (clip == nullptr) {
        engine::Log::Error("Sound clip is null!");
        return;
    }
    // Volume 0 is a normal setting, so it ends the call without an error.
    if (volumeSound_ <= 0) return;
    if (!soundSource) {
        engine::Log::Error("Sound Source is null!");
        return;
    }
    soundSource->clip = nullptr;
    // The player's volume sits on the source, while the caller's scale travels with the one-shot.
    soundSource->volume = volumeSound_;
    soundSource->PlayOneShot(clip, volumeScale);
}

void SoundManager::PlaySound(std::string_view key, float volumeScale) {
    if (gameSoundDataGroup == nullptr) return;
    Clip clip = gameSoundDataGroup->GetSound(key);
    // An unknown key is passed over silently here, whereas the clip overload would log it as an
    // error.
    if (clip == nullptr || volumeSound_ <= 0) return;
    PlaySound(clip, volumeScale);
}

void SoundManager::PlaySoundDefaultButtonClick() {
    if (buttonClickDefault) PlaySound(buttonClickDefault, 1);
}

void SoundManager::PlayMusic(const Clip& clip, float volumeScale, bool loop) {
    if (clip == nullptr) {
        engine::Log::Error("Audio clip is null!");
        return;
    }
    if (!musicSource) {
        engine::Log::Error("Music Source is null!");
        return;
    }
    // The track is not even assigned at volume 0, so raising the volume later does not start it;
    // that takes another PlayMusic call.
    if (volumeMusic_ <= 0) return;
    musicSource->clip = clip;
    // With a stored volume of 0.5, a scale of 0.8 gives 0.4, and a scale of 3 gives 1.5, which is
    // cut to 1.
    if (volumeScale >= 0) musicSource->volume = Clamp01(volumeMusic_ * volumeScale);
    musicSource->loop = loop;
    musicSource->Play();
}

void SoundManager::PlayMusicDefault() {
    if (musicDefault) PlayMusic(musicDefault, 1, true);
}

void SoundManager::StopMusic() {
    if (musicSource) musicSource->Stop();
}

void SoundManager::PauseMusic() {
    if (musicSource) musicSource->Pause();
}

void SoundManager::ResumeMusic() {
    if (musicSource) musicSource->Play();
}

void SoundManager::PlaySoundSource(engine::AudioSource* source, const Clip& clip, float volume,
                                   bool isloop) {
    if (source == nullptr || clip == nullptr) {
        engine::Log::Error(source == nullptr ? "Audio source is null!" : "Audio clip is null!");
        return;
    }
    source->clip = clip;
    // The volume is fixed at this call; a later SetSoundVolume changes soundSource but not this
    // source.
    source->volume = Clamp01(volumeSound_ * volume);
    source->loop = isloop;
    source->Play();
}

void SoundManager::SetMusicVolume(float volume) {
    volume = Clamp01(volume);
    if (musicSource) musicSource->volume = volume;
    engine::Settings::SetFloat(MUSIC_VOLUME_KEY, volume);
    // Raised after the setting is written, because the listener reads the new value from the
    // store.
    core::EventManager::Instance().TriggerEvent(OnVolumeChange(VolumeType::Music));
}

void SoundManager::SetSoundVolume(float volume) {
    volume = Clamp01(volume);
    engine::Settings::SetFloat(SOUND_VOLUME_KEY, volume);
    if (soundSource) soundSource->volume = volume;
    core::EventManager::Instance().TriggerEvent(OnVolumeChange(VolumeType::Sound));
}

float SoundManager::GetMusicVolume() const {
    return engine::Settings::GetFloat(MUSIC_VOLUME_KEY, 1);
}

float SoundManager::GetSoundVolume() const {
    return engine::Settings::GetFloat(SOUND_VOLUME_KEY, 1);
}

void SoundManager::Mute() {
    SetSoundVolume(0);
    SetMusicVolume(0);
    // Volume 0 alone would leave the track running unheard.
    StopMusic();
}

void SoundManager::EnableSound() {
    SetSoundVolume(1);
    SetMusicVolume(1);
    // Comes after the volume is raised, since PlayMusic refuses to start at 0.
    PlayMusicDefault();
}

void SoundManager::SetActiveSound(bool enable) {
    SetSoundVolume(enable ? 1 : 0);
}

// Switching off only silences the track, which runs on; switching on plays the default track.
void SoundManager::SetActiveMusic(bool enable) {
    SetMusicVolume(enable ? 1 : 0);
    if (enable) PlayMusicDefault();
}

// Reads the stored setting, not the cached volume.
bool SoundManager::IsSoundMute() const {
    return GetSoundVolume() <= 0;
}

bool SoundManager::IsMusicMute() const {
    return GetMusicVolume() <= 0;
}

}  // namespace presentation::sound

#pragma once

#include <memory>
#include <string_view>

#include "core/ButtonClickSound.h"
#include "core/SingletonDontDestroyMono.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "presentation/sound/GameSoundData.h"
#include "presentation/sound/VolumeType.h"

namespace presentation::sound {

/// Plays the music track and the one-shot effects, and keeps the player's music and sound
/// volumes in the settings store ("music_volume", "sound_volume", 0..1, 1 when absent).
class SoundManager : public core::SingletonDontDestroyMono<SoundManager>,
                     public core::IButtonClickSound {
public:
    static constexpr std::string_view MUSIC_VOLUME_KEY = "music_volume";
    static constexpr std::string_view SOUND_VOLUME_KEY = "sound_volume";
    using Clip = std::shared_ptr<engine::AudioClip>;

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundSource;
    Clip musicDefault;
    Clip buttonClickDefault;
    std::shared_ptr<GameSoundData> gameSoundDataGroup;

    void PlaySound(const Clip& clip, float volumeScale) override;
    void PlaySound(std::string_view key, float volumeScale = 1);
    void PlaySoundDefaultButtonClick() override;

    /// A negative scale keeps the source's current volume.
    void PlayMusic(const Clip& clip, float volumeScale, bool loop);
    void PlayMusicDefault();
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    /// Plays on another source at the sound volume × volume.
    void PlaySoundSource(engine::AudioSource* source, const Clip& clip, float volume, bool isloop);

    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    float GetMusicVolume() const;
    float GetSoundVolume() const;

    void Mute();
    void EnableSound();
    void SetActiveSound(bool enable);
    void SetActiveMusic(bool enable);
    bool IsMute() const { return IsSoundMute(); }
    bool IsSoundMute() const;
    bool IsMusicMute() const;
    void CacheVolumes();

    float volumeSound() const { return volumeSound_; }
    float volumeMusic() const { return volumeMusic_; }

protected:
    void Awake() override;
    void PostAwake() override;
    void OnDestroy() override;

private:
    void OnVolumeChanged(const OnVolumeChange& change);

    // A copy made by Instantiate subscribes for itself.
    struct Subscription {
        Subscription() = default;
        Subscription(const Subscription&) {}
        Subscription& operator=(const Subscription&) { return *this; }
        engine::Connection connection;
    };

    float volumeSound_ = 1;
    float volumeMusic_ = 1;
    Subscription sceneUnloaded_;
};

}  // namespace presentation::sound

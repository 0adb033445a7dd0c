#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/VoiceHandle.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays clips on the audio system: one main clip (play, pause, stop, loop, seek) and any number
/// of one-shots that overlap and are not cut by the next one. Volume, pitch and mute apply to
/// both and are read every frame; stopping or disabling the source fades out everything it
/// plays.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other) = default;

    /// The main clip. Assigning another one stops the one playing.
    std::shared_ptr<AudioClip> clip;
    /// 0..1.
    float volume = 1;
    /// Playback speed and frequency factor, 0..3.
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    /// Plays the clip when the source first starts and whenever it is enabled again.
    bool playOnAwake = true;

    /// Plays the clip from the beginning (or from the time set while stopped); a paused source
    /// resumes instead.
    void Play();
    /// Pauses the clip and the one-shots, keeping their positions.
    void Pause();
    void UnPause();
    /// Stops the clip and the one-shots.
    void Stop();
    /// Plays `clip` once at volume × volumeScale, beside whatever else plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

    /// The clip or a one-shot is playing (not paused).
    bool isPlaying() const;
    /// Seconds into the clip.
    float time() const;
    /// Seeks the playing clip, or sets where the next Play starts.
    void SetTime(float seconds);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    // Playback belongs to this source, never to a copy made by Instantiate.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
        detail::VoiceHandle main;
        std::shared_ptr<const AudioClip> mainClip;
        float startTime = 0;
        bool paused = false;
        bool started = false;
        bool warned = false;
    };

    bool CanPlay(const char* what) const;
    void StartMain(float seconds);
    float ResolvedVolume();
    float ResolvedPitch();
    bool pausedByGame() const { return playback_.paused; }

    Playback playback_;
};

}  // namespace engine

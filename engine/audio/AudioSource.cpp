/*
 * Turns requests on a source into voices of the current AudioSystem and keeps the playback state
 * between calls. The main clip is tracked by a voice handle, while one-shots are started and
 * forgotten, so stopping finds them by owner. Pausing just sets a flag here; the system reads it,
 * with volume and pitch, when it pushes values to the output. Start, OnEnable, OnDisable and
 * OnDestroy drive the same Play and Stop that callers use.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kMaxPitch = 3;

}  // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource '" + name() + "': " + what + " on a disabled source is ignored");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioSystem* system = AudioSystem::CurrentOrWarn();
    if (system == nullptr) return;
    // Resuming needs the paused voice to be alive and still on the assigned clip; otherwise the
    // clip starts afresh from startTime, which is then used up.
    if (playback_.paused && system->IsSounding(playback_.main) &&
        playback_.mainClip.get() == clip.get()) {
        UnPause();
        return;
    }
    playback_.paused = false;
    StartMain(playback_.startTime);
    playback_.startTime = 0;
}

void AudioSource::StartMain(float seconds) {
    AudioSystem* system = AudioSystem::Current();
    if (system == nullptr) return;
    // The old voice is just marked for fading and keeps its slot meanwhile, so a restart briefly
    // takes two voices.
    system->ReleaseVoice(playback_.main);
    playback_.main = {};
    playback_.mainClip = clip;
    if (clip == nullptr) {
        Log::Warning("AudioSource '" + name() + "': Play without a clip");
        return;
    }
    playback_.main = system->StartVoice(*this, clip, 1, false, seconds);
}

void AudioSource::Pause() {
    playback_.paused = true;
}

void AudioSource::UnPause() {
    playback_.paused = false;
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Current()) system->ReleaseVoices(*this);
    playback_.main = {};
    playback_.mainClip = nullptr;
    playback_.paused = false;
    playback_.startTime = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (oneShot == nullptr) {
        Log::Warning("AudioSource '" + name() + "': PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too.
    if (!(volumeScale >= 0 && volumeScale <= 1)) {
        Log::Warning("AudioSource '" + name() + "': volume scale " + std::to_string(volumeScale) +
                     " is outside 0..1; clamped");
        volumeScale = std::isnan(volumeScale) ? 0 : std::clamp(volumeScale, 0.0f, 1.0f);
    }
    if (AudioSystem* system = AudioSystem::CurrentOrWarn())
        system->StartVoice(*this, oneShot, volumeScale, true, 0);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::Current();
    return !playback_.paused && system != nullptr && system->AnySounding(*this);
}

float AudioSource::time() const {
    AudioSystem* system = AudioSystem::Current();
    if (system != nullptr && system->IsSounding(playback_.main)) {
        return static_cast<float>(system->Position(playback_.main));
    }
    // Reached when no main voice sounds: the result is where the next Play will start, 0 unless
    // SetTime chose otherwise.
    return playback_.startTime;
}

void AudioSource::SetTime(float seconds) {
    // Without a clip the length is 0, so a positive time is clamped to 0.
    float length = clip != nullptr ? clip->length() : 0;
    if (!(seconds >= 0 && seconds <= length)) {
        Log::Warning("AudioSource '" + name() + "': time " + std::to_string(seconds) +
                     " s is outside the clip; clamped");
        seconds = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0f, length);
    }
    AudioSystem* system = AudioSystem::Current();
    if (system != nullptr && system->IsSounding(playback_.main) &&
        playback_.mainClip.get() == clip.get()) {
        // A jump in the waveform would click: the old voice fades out, a new one fades in.
        StartMain(seconds);
        return;
    }
    playback_.startTime = seconds;
}

float AudioSource::ResolvedVolume() {
    if (volume >= 0 && volume <= 1) return volume;
    // The flag is shared with ResolvedPitch: these run every frame, and one message per source is
    // enough to avoid flooding the log.
    if (!playback_.warned) {
        playback_.warned = true;
        Log::Warning("AudioSource '" + name() + "': volume " + std::to_string(volume) +
                     " is outside 0..1; clamped");
    }
    return std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::ResolvedPitch() {
    if (pitch >= 0 && pitch <= kMaxPitch) return pitch;
    if (!playback_.warned) {
        playback_.warned = true;
        Log::Warning("AudioSource '" + name() + "': pitch " + std::to_string(pitch) +
                     " is outside 0..3; clamped");
    }
    // NaN falls back to normal speed, while 5 becomes 3 and -1 becomes 0, which holds the playhead
    // still.
    return std::isnan(pitch) ? 1 : std::clamp(pitch, 0.0f, kMaxPitch);
}

void AudioSource::Start() {
    playback_.started = true;
    if (playOnAwake && clip != nullptr) Play();
}

void AudioSource::OnEnable() {
    // Before Start has run this does nothing, so the first enable does not play the clip twice.
    if (playback_.started && playOnAwake && clip != nullptr) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine

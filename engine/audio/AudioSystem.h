#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/detail/VoiceHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Signal.h"

namespace engine {

class AudioClip;
class AudioSource;
class Runtime;

/// Plays the voices of every AudioSource on one output, once per frame: gains, pitches and loops
/// follow their sources, sources pause while the application is paused, and finished voices are
/// recycled. OpenAL Soft ramps starts and gain changes over one mix but cuts stops and pauses
/// dead, so a voice is faded to zero first and stopped or paused only once that was heard.
/// Audio runs on real time: the time scale does not slow it.
class AudioSystem : public RuntimeSystem {
public:
    AudioSystem(Runtime& runtime, const AudioSettings& settings);
    ~AudioSystem() override;

    /// Adds an audio system to the current runtime. A device that does not open falls back to the
    /// null output, with one log line.
    static AudioSystem& Install(AudioOutput output = AudioOutput::Device);
    static AudioSystem& Install(const AudioSettings& settings);
    /// The current runtime's audio system, or null.
    static AudioSystem* Current();
    /// Current(), saying once per runtime that there is none.
    static AudioSystem* CurrentOrWarn();

    /// The output in use, after any fallback.
    AudioOutput output() const { return backend_->kind(); }
    /// One frame: the runtime's real frame time of output. Runs in the audio phase.
    void Update();
    /// `seconds` of output, in blocks short enough for the ramps.
    void Advance(double seconds);

    /// Master volume, 0..1, over every source.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    /// Pauses every voice, as the application pause does.
    bool paused() const { return listenerPaused_; }
    void SetPaused(bool paused);
    /// Voices in use, fading ones included.
    int voiceCount() const;

    /// Loopback only: what was rendered since the last clear, interleaved frames.
    std::span<const float> rendered() const { return backend_->rendered(); }
    void ClearRendered() { backend_->ClearRendered(); }
    int sampleRate() const { return backend_->sampleRate(); }
    int channels() const { return backend_->channels(); }

    // Used by AudioSource.
    detail::VoiceHandle StartVoice(AudioSource& owner, std::shared_ptr<const AudioClip> clip,
                                   float volumeScale, bool oneShot, double startSeconds);
    /// Fades the voice out, then frees it.
    void ReleaseVoice(detail::VoiceHandle handle);
    void ReleaseVoices(const AudioSource& owner);
    /// Playing or paused, not fading out, not finished.
    bool IsSounding(detail::VoiceHandle handle);
    bool AnySounding(const AudioSource& owner);
    /// Seconds into the voice's clip; 0 for a stale handle.
    double Position(detail::VoiceHandle handle);

private:
    enum class Phase { Playing, Pausing, Paused, Releasing };
    struct Voice {
        Ref<AudioSource> owner;
        std::shared_ptr<const AudioClip> clip;
        uint32_t generation = 0;
        float volumeScale = 1;
        float gain = -1;  // last pushed to the output
        float pitch = -1;
        bool oneShot = false;
        bool loop = false;
        bool inUse = false;
        Phase phase = Phase::Playing;
        double silentFor = 0;
    };

    void Block(double seconds);
    void PushTargets(Voice& voice, int slot);
    void Settle(Voice& voice, int slot, double seconds);
    void SettleAll(double seconds);
    void RecycleFinished();
    void Free(int slot);
    Voice* Find(detail::VoiceHandle handle);

    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    float volume_ = 1;
    bool listenerPaused_ = false;
    bool applicationPaused_ = false;
    bool warnedFull_ = false;
    Connection pauseConnection_;
    Connection phaseConnection_;
};

}  // namespace engine

#pragma once

#include <memory>
#include <span>

#include "engine/audio/AudioSettings.h"

namespace engine {

class AudioClip;

/// An output the audio system drives on the main thread. Voices are numbered from 0; each plays
/// one clip at a gain and pitch. Changes are hard: the system ramps gains around them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual AudioOutput kind() const = 0;
    /// A free voice, or -1 when all are taken.
    virtual int AcquireVoice() = 0;
    /// Stops the voice at once and frees it.
    virtual void ReleaseVoice(int voice) = 0;
    virtual void Start(int voice, std::shared_ptr<const AudioClip> clip, double frame,
                       bool loop) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    /// Playing or paused; false once a clip that does not loop has ended.
    virtual bool IsActive(int voice) = 0;
    /// The frame of the clip the voice has reached.
    virtual double Position(int voice) = 0;

    /// Seconds of output pass: the null output moves its playheads, the loopback renders.
    virtual void Advance(double seconds) = 0;
    /// The longest stretch one Advance may cover: a gain change ramps over one stretch. 0: any.
    virtual double blockSeconds() const { return 0; }
    /// How long a voice must sit at gain 0 before a hard stop or pause cannot be heard.
    virtual double releaseSeconds() const { return 0; }
    /// False when nothing is heard, so changes need no ramp.
    virtual bool audible() const { return true; }

    /// What the loopback rendered: interleaved frames of channels() floats. Empty otherwise.
    virtual std::span<const float> rendered() const { return {}; }
    virtual void ClearRendered() {}
    virtual int sampleRate() const { return 0; }
    virtual int channels() const { return 0; }
};

}  // namespace engine

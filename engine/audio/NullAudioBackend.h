#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Plays nothing, but moves every voice's playhead with the clock, so positions, ends of clips
/// and loops behave as they would be heard.
class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(int maxVoices) : voices_(static_cast<size_t>(maxVoices)) {}

    AudioOutput kind() const override { return AudioOutput::Null; }
    int AcquireVoice() override;
    void ReleaseVoice(int voice) override;
    void Start(int voice, std::shared_ptr<const AudioClip> clip, double frame, bool loop) override;
    void SetGain(int /*voice*/, float /*gain*/) override {}
    void SetPitch(int voice, float pitch) override;
    void SetLoop(int voice, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsActive(int voice) override;
    double Position(int voice) override;
    void Advance(double seconds) override;
    bool audible() const override { return false; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        float pitch = 1;
        bool inUse = false;
        bool active = false;
        bool paused = false;
        bool loop = false;
    };
    Voice* Find(int voice);

    std::vector<Voice> voices_;
};

}  // namespace engine

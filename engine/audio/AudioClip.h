#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioSampleFormat { Int16, Float32 };

/// A sound in memory: interleaved mono or stereo PCM frames at a sample rate. Immutable once
/// made, so an output uploads it once and every voice shares it. Content code synthesizes clips;
/// there are no sound files.
class AudioClip {
public:
    /// Samples in -1..1, `channels` per frame. Bad input (not mono or stereo, a rate outside
    /// 1000..192000 Hz, a partial last frame) is logged and replaced by a safe value.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples);
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Frames per second.
    int frequency() const { return frequency_; }
    /// Frames (samples per channel).
    int samples() const { return frames_; }
    /// Seconds.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
    AudioSampleFormat format() const { return format_; }

    /// Interleaved frames in the clip's format, for uploading.
    const void* data() const;
    size_t dataBytes() const;
    /// One sample in -1..1; 0 outside the clip.
    float Sample(int frame, int channel) const;

private:
    AudioClip(std::string name, int channels, int frequency, AudioSampleFormat format,
              size_t sampleCount);

    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    AudioSampleFormat format_ = AudioSampleFormat::Float32;
    std::vector<float> float_;
    std::vector<int16_t> int16_;
};

}  // namespace engine

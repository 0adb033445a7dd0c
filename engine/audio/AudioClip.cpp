/*
 * Builds immutable sound clips from float or 16-bit samples and reads them back. Both Create
 * overloads first let Sanitize correct the channel count, rate and samples in place, then
 * construct the clip and move the samples into the vector that matches its format. data, dataBytes
 * and Sample pick that vector by `format_`; the other one stays empty.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kDefaultFrequency = 44100;

// Fixes what a clip cannot play with and says so once; returns the number of samples to keep.
template <class T>
size_t Sanitize(const std::string& name, int& channels, int& frequency, std::vector<T>& samples) {
    // The layout of the samples is unknown here, so they are dropped. Setting one channel keeps
    // the divisions by the channel count below and in the constructor valid.
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(channels) +
                   " channels, only mono or stereo; the clip is silent");
        channels = 1;
        samples.clear();
    }
    if (frequency < 1000 || frequency > 192000) {
        Log::Error("AudioClip '" + name + "': sample rate " + std::to_string(frequency) +
                   " Hz is out of range; using " + std::to_string(kDefaultFrequency));
        frequency = kDefaultFrequency;
    }
    // Seven stereo samples give 7 - 7 % 2 = 6, which is three frames. Mono input is never
    // shortened.
    size_t whole = samples.size() - samples.size() % static_cast<size_t>(channels);
    if (whole != samples.size()) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(samples.size()) +
                   " samples do not make whole stereo frames; the last one is dropped");
        samples.resize(whole);
    }
    return whole;
}

}  // namespace

// Needs a sanitized channel count, since it divides by it: 6 samples in 2 channels make 3 frames.
AudioClip::AudioClip(std::string name, int channels, int frequency, AudioSampleFormat format,
                     size_t sampleCount)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(sampleCount / static_cast<size_t>(channels))),
      format_(format) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
    // Must come before the constructor call, because it changes the arguments through references
    // and reads `name`, which is moved away next.
    size_t count = Sanitize(name, channels, frequency, samples);
    // The constructor is private, so std::make_shared cannot reach it and the clip is created with
    // new.
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), channels, frequency, AudioSampleFormat::Float32, count));
    clip->float_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> samples) {
    size_t count = Sanitize(name, channels, frequency, samples);
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), channels, frequency, AudioSampleFormat::Int16, count));
    clip->int16_ = std::move(samples);
    return clip;
}

// The pointer refers to the clip's own storage, so it is valid only while the clip lives.
const void* AudioClip::data() const {
    return format_ == AudioSampleFormat::Float32 ? static_cast<const void*>(float_.data())
                                                 : static_cast<const void*>(int16_.data());
}

// Counts bytes rather than samples or frames: three stereo frames take 12 bytes as Int16 and 24 as
// Float32.
size_t AudioClip::dataBytes() const {
    return format_ == AudioSampleFormat::Float32 ? float_.size() * sizeof(float)
                                                 : int16_.size() * sizeof(int16_t);
}

float AudioClip::Sample(int frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) return 0;
    // Frame 2, channel 1 of a stereo clip is at index 2 * 2 + 1 = 5. Widening before the
    // multiplication keeps long clips from overflowing int.
    size_t i =
        static_cast<size_t>(frame) * static_cast<size_t>(channels_) + static_cast<size_t>(channel);
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    return format_ == AudioSampleFormat::Float32 ? float_[i]
                                                 : static_cast<float>(int16_[i]) / 32768.0f;
}

}  // namespace engine

#pragma once

namespace engine {

/// Where the audio system sends its voices.
enum class AudioOutput {
    /// The default sound card through OpenAL; falls back to Null when none opens.
    Device,
    /// Nothing is heard; voices still keep time and state (headless runs).
    Null,
    /// OpenAL renders into a buffer in step with the frames, for tests and measurements.
    Loopback,
};

struct AudioSettings {
    AudioOutput output = AudioOutput::Device;
    /// Loopback only: output frames per second.
    int sampleRate = 48000;
    /// Sounds playing at once, one-shots included; a one-shot beyond them is dropped.
    int maxVoices = 64;
    /// Loopback only: the rendered buffer keeps this many seconds, the oldest dropped first.
    double captureSeconds = 60;
};

}  // namespace engine

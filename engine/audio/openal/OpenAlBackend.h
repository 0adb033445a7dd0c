#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The sound card through OpenAL Soft, mixed on OpenAL's own thread. Null when no device opens.
std::unique_ptr<AudioBackend> OpenAlDeviceBackend(const AudioSettings& settings);
/// OpenAL Soft's loopback device: renders stereo floats at settings.sampleRate when advanced.
/// Null when the extension is missing.
std::unique_ptr<AudioBackend> OpenAlLoopbackBackend(const AudioSettings& settings);

}  // namespace engine

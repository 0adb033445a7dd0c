#pragma once

#include <cstdint>

namespace engine::detail {

/// A voice of the audio system; stale once the voice is recycled for another sound.
struct VoiceHandle {
    int slot = -1;
    uint32_t generation = 0;
    explicit operator bool() const { return slot >= 0; }
};

}  // namespace engine::detail

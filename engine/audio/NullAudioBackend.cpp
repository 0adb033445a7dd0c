/*
 * Simulates voices without producing sound, by advancing a frame position in a table whose size is
 * fixed at construction. A slot is acquired, started with a clip, moved by Advance, and emptied by
 * ReleaseVoice. Reaching the end clears the active flag but keeps the slot taken until its user
 * releases it.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

NullAudioBackend::Voice* NullAudioBackend::Find(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[static_cast<size_t>(voice)];
    return v.inUse ? &v : nullptr;
}

int NullAudioBackend::AcquireVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].inUse) {
            voices_[i] = Voice{};
            voices_[i].inUse = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void NullAudioBackend::ReleaseVoice(int voice) {
    if (Voice* v = Find(voice)) *v = Voice{};
}

void NullAudioBackend::Start(int voice, std::shared_ptr<const AudioClip> clip, double frame,
                             bool loop) {
    // Pitch is left alone because AudioSystem sets it before starting; resetting it here would
    // lose that value.
    Voice* v = Find(voice);
    if (v == nullptr || clip == nullptr) return;
    v->clip = std::move(clip);
    v->position = frame;
    v->loop = loop;
    v->paused = false;
    v->active = v->clip->samples() > 0;
}

void NullAudioBackend::SetPitch(int voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}

void NullAudioBackend::SetLoop(int voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

void NullAudioBackend::Pause(int voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}

void NullAudioBackend::Resume(int voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}

bool NullAudioBackend::IsActive(int voice) {
    Voice* v = Find(voice);
    return v != nullptr && v->active;
}

double NullAudioBackend::Position(int voice) {
    Voice* v = Find(voice);
    return v != nullptr ? v->position : 0;
}

void NullAudioBackend::Advance(double seconds) {
    for (Voice& v : voices_) {
        // Active voices have a clip, since Start sets both together, so this test also guards the
        // clip access below.
        if (!v.active || v.paused) continue;
        double frames = v.clip->samples();
        v.position += seconds * v.pitch * v.clip->frequency();
        if (v.position < frames) continue;
        if (v.loop) {
            // The remainder keeps the overshoot, even over several rounds: position 2300 in a clip
            // of 1000 frames becomes 300.
            v.position = std::fmod(v.position, frames);
        } else {
            v.position = 0;
            v.active = false;
        }
    }
}

}  // namespace engine

/*
 * Maps each playing sound to a slot shared by index with the backend, and moves it through
 * playing, pausing, paused and releasing. Requests such as ReleaseVoice just change the phase; the
 * next Block computes the gain that follows from it, lets the backend produce output, and then
 * settles voices that have gone silent. Update splits a frame into such blocks and finally frees
 * the slots whose sound has ended. Handles carry a generation, so one kept after its slot is
 * reused finds nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend> OpenBackend(const AudioSettings& settings) {
    std::unique_ptr<AudioBackend> backend;
    switch (settings.output) {
        case AudioOutput::Device:
            backend = OpenAlDeviceBackend(settings);
            if (backend == nullptr) Log::Warning("Audio: no sound device opened; sound is off");
            break;
        case AudioOutput::Loopback:
            backend = OpenAlLoopbackBackend(settings);
            if (backend == nullptr) {
                Log::Warning("Audio: the OpenAL loopback device did not open; sound is off");
            }
            break;
        case AudioOutput::Null:
            break;
    }
    // Covers both a failed open and the Null setting, so backend_ is set in every case and the
    // rest of the system needs no null checks.
    if (backend == nullptr) backend = std::make_unique<NullAudioBackend>(settings.maxVoices);
    return backend;
}

AudioSettings Checked(AudioSettings settings) {
    // Checked before any backend is built, because the null backend sizes its voice table directly
    // from this number.
    if (settings.maxVoices < 1 || settings.maxVoices > 128) {
        Log::Warning("Audio: " + std::to_string(settings.maxVoices) +
                     " voices asked for, 1..128 allowed; using 64");
        settings.maxVoices = 64;
    }
    if (settings.sampleRate < 8000 || settings.sampleRate > 192000) {
        Log::Warning("Audio: sample rate " + std::to_string(settings.sampleRate) +
                     " Hz is out of range; using 48000");
        settings.sampleRate = 48000;
    }
    return settings;
}

}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, const AudioSettings& settings)
    : runtime_(runtime), backend_(OpenBackend(Checked(settings))) {
    pauseConnection_ =
        Application::pauseChanged().Connect([this](bool paused) { applicationPaused_ = paused; });
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Install(AudioOutput output) {
    AudioSettings settings;
    settings.output = output;
    return Install(settings);
}

AudioSystem& AudioSystem::Install(const AudioSettings& settings) {
    Runtime& runtime = Runtime::Get();
    // The runtime takes ownership of the system; the phase callback below refers to that same
    // object.
    auto& system = static_cast<AudioSystem&>(
        runtime.AddSystem(std::make_unique<AudioSystem>(runtime, settings)));
    system.phaseConnection_ =
        runtime.phases().Add(FramePhase::Audio, "audio", [&system](float) { system.Update(); });
    return system;
}

AudioSystem* AudioSystem::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::CurrentOrWarn() {
    // A type local to this function serves as the key into the runtime's services, so the flag
    // belongs to the runtime and a new runtime warns again.
    struct Warned {
        bool done = false;
    };
    AudioSystem* system = Current();
    // With no runtime at all there is nowhere to keep the flag, so null is returned silently.
    if (system == nullptr && Runtime::Current() != nullptr) {
        bool& done = Runtime::Current()->services().Get<Warned>().done;
        if (!done) Log::Warning("Audio: no audio system is installed; nothing plays");
        done = true;
    }
    return system;
}

void AudioSystem::SetVolume(float volume) {
    if (!(volume >= 0 && volume <= 1)) {
        Log::Warning("Audio: master volume " + std::to_string(volume) +
                     " is outside 0..1; clamped");
        volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    }
    volume_ = volume;
}

void AudioSystem::SetPaused(bool paused) {
    listenerPaused_ = paused;
}

int AudioSystem::voiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse; }));
}

void AudioSystem::Update() {
    Advance(runtime_.clock().unscaledDeltaTime);
}

void AudioSystem::Advance(double seconds) {
    double block = backend_->blockSeconds();
    // A backend without a block length gets the whole frame as one block. A frame of zero length
    // still runs Block, so phases and gains are pushed even when no time passes.
    if (block <= 0 || seconds <= block) {
        Block(std::max(0.0, seconds));
    } else {
        // With 5 ms blocks a 16 ms frame runs as 5, 5, 5 and 1 ms. The small threshold keeps
        // rounding residue from causing an extra, practically empty block.
        for (double left = seconds; left > 1e-9; left -= block) Block(std::min(block, left));
    }
    RecycleFinished();
}

// One stretch of output: every voice's gain, pitch and loop are pushed for its end (the output
// ramps to them across it), then it is rendered, then voices that reached silence stop for real.
void AudioSystem::Block(double seconds) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].inUse) PushTargets(voices_[i], static_cast<int>(i));
    }
    // Unheard voices stop at once, so their playheads halt where they were asked to.
    if (!backend_->audible()) SettleAll(seconds);
    backend_->Advance(seconds);
    SettleAll(seconds);
}

void AudioSystem::SettleAll(double seconds) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        // Settle may free the slot, which resets the entry in place without resizing the vector,
        // so the loop stays valid.
        if (voices_[i].inUse) Settle(voices_[i], static_cast<int>(i), seconds);
    }
}

void AudioSystem::PushTargets(Voice& voice, int slot) {
    AudioSource* owner = voice.owner.Get();
    if (owner == nullptr) {
        // A vanished owner forces Releasing, and the owner is read below for gain only in the
        // Playing phase, so the null pointer is not followed.
        voice.phase = Phase::Releasing;
    } else if (!voice.oneShot && owner->clip.get() != voice.clip.get()) {
        voice.phase = Phase::Releasing;  // another clip was assigned
    }
    bool paused =
        owner != nullptr && (owner->pausedByGame() || listenerPaused_ || applicationPaused_);
    if (voice.phase == Phase::Playing && paused) voice.phase = Phase::Pausing;
    // Unpausing before the fade has settled just raises the gain again; the backend was not paused
    // yet, so no Resume is needed.
    if (voice.phase == Phase::Pausing && !paused) voice.phase = Phase::Playing;
    if (voice.phase == Phase::Paused && !paused) {
        // It was paused after a block at zero gain, so it fades in from there.
        backend_->Resume(slot);
        voice.phase = Phase::Playing;
    }

    // Every phase but Playing, and a muted source, aims for zero. Otherwise the factors multiply:
    // source volume 0.5, scale 0.5 and master 0.8 give 0.2.
    float gain = 0;
    if (voice.phase == Phase::Playing && !owner->mute) {
        gain = owner->ResolvedVolume() * voice.volumeScale * volume_;
    }
    // A fresh voice holds -1 for gain and pitch, which no resolved value equals, so the first call
    // pushes both.
    if (gain != voice.gain) {
        // Silence is counted anew after the voice has been heard, so an earlier fade cannot
        // shorten the wait of the next one.
        if (gain > 0) voice.silentFor = 0;
        voice.gain = gain;
        backend_->SetGain(slot, gain);
    }
    if (owner == nullptr) return;
    float pitch = owner->ResolvedPitch();
    if (pitch != voice.pitch) {
        voice.pitch = pitch;
        backend_->SetPitch(slot, pitch);
    }
    bool loop = !voice.oneShot && owner->loop;
    if (loop != voice.loop) {
        voice.loop = loop;
        backend_->SetLoop(slot, loop);
    }
}

// A voice fading out or pausing is stopped or paused once it has been silent long enough that
// the hard change cannot be heard. The null output needs no wait.
void AudioSystem::Settle(Voice& voice, int slot, double seconds) {
    if (voice.phase != Phase::Pausing && voice.phase != Phase::Releasing) return;
    // A gain above zero means the fade has not been asked for yet, as when the phase changed after
    // the last push.
    if (voice.gain != 0) return;
    bool audible = backend_->audible();
    if (audible) {
        voice.silentFor += seconds;
        // A block of no length has produced no output, so it cannot complete a fade. With a
        // release time of 0.05 s and 16 ms frames, three frames give 0.048 s and the voice settles
        // on the fourth.
        if (seconds <= 0 || voice.silentFor + 1e-9 < backend_->releaseSeconds()) return;
    }
    if (voice.phase == Phase::Releasing) {
        Free(slot);
    } else {
        backend_->Pause(slot);
        voice.phase = Phase::Paused;
    }
}

void AudioSystem::RecycleFinished() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        // Both backends count a paused voice as active, so pausing does not lose the slot here.
        if (voices_[i].inUse && !backend_->IsActive(static_cast<int>(i))) {
            Free(static_cast<int>(i));
        }
    }
}

void AudioSystem::Free(int slot) {
    backend_->ReleaseVoice(slot);
    Voice& voice = voices_[static_cast<size_t>(slot)];
    // The generation survives the reset and goes up by one: a handle for slot 3, generation 7,
    // stops matching once the slot holds 8.
    uint32_t generation = voice.generation + 1;
    voice = Voice{};
    voice.generation = generation;
}

AudioSystem::Voice* AudioSystem::Find(detail::VoiceHandle handle) {
    // A default handle has slot -1 and ends here, so callers may pass the handle of a sound that
    // never started.
    if (handle.slot < 0 || handle.slot >= static_cast<int>(voices_.size())) return nullptr;
    Voice& voice = voices_[static_cast<size_t>(handle.slot)];
    return voice.inUse && voice.generation == handle.generation ? &voice : nullptr;
}

detail::VoiceHandle AudioSystem::StartVoice(AudioSource& owner,
                                            std::shared_ptr<const AudioClip> clip,
                                            float volumeScale, bool oneShot, double startSeconds) {
    if (clip == nullptr || clip->samples() == 0) return {};
    int slot = backend_->AcquireVoice();
    // No playing voice is cut to make room: the new sound is dropped, and the warning is logged
    // once per system.
    if (slot < 0) {
        if (!warnedFull_) {
            warnedFull_ = true;
            Log::Warning("Audio: every voice is in use; '" + clip->name() + "' and later sounds " +
                         "beyond the limit are dropped");
        }
        return {};
    }
    // Done before the reference below is taken, since growing the vector may move its elements.
    if (static_cast<size_t>(slot) >= voices_.size()) voices_.resize(static_cast<size_t>(slot) + 1);
    Voice& voice = voices_[static_cast<size_t>(slot)];
    voice.owner = owner;
    voice.clip = clip;
    voice.volumeScale = volumeScale;
    voice.oneShot = oneShot;
    voice.inUse = true;
    voice.phase = Phase::Playing;
    double frame =
        std::clamp(startSeconds * clip->frequency(), 0.0, static_cast<double>(clip->samples() - 1));
    // Gain, pitch and loop must reach the slot before Start, or the sound could begin with the
    // values left by its previous user.
    PushTargets(voice, slot);
    backend_->Start(slot, std::move(clip), frame, voice.loop);
    // Started while paused: nothing has been heard yet, so it can be paused immediately without a
    // fade.
    if (voice.phase == Phase::Pausing && voice.gain == 0) {
        backend_->Pause(slot);
        voice.phase = Phase::Paused;
    }
    return {slot, voice.generation};
}

void AudioSystem::ReleaseVoice(detail::VoiceHandle handle) {
    // Marks the voice and returns; it fades and is freed in later blocks. A stale handle is
    // ignored, so releasing twice does no harm.
    if (Voice* voice = Find(handle)) voice->phase = Phase::Releasing;
}

void AudioSystem::ReleaseVoices(const AudioSource& owner) {
    for (Voice& voice : voices_) {
        if (voice.inUse && voice.owner.Get() == &owner) voice.phase = Phase::Releasing;
    }
}

bool AudioSystem::IsSounding(detail::VoiceHandle handle) {
    Voice* voice = Find(handle);
    return voice != nullptr && voice->phase != Phase::Releasing && backend_->IsActive(handle.slot);
}

bool AudioSystem::AnySounding(const AudioSource& owner) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& voice = voices_[i];
        if (!voice.inUse || voice.owner.Get() != &owner || voice.phase == Phase::Releasing)
            continue;
        // A main voice on a replaced clip is as good as stopped, though its phase changes only at
        // the next push.
        if (!voice.oneShot && owner.clip.get() != voice.clip.get()) continue;
        if (backend_->IsActive(static_cast<int>(i))) return true;
    }
    return false;
}

double AudioSystem::Position(detail::VoiceHandle handle) {
    Voice* voice = Find(handle);
    if (voice == nullptr) return 0;
    // The backend reports frames, so dividing by the clip's rate gives seconds: 24000 frames at 48
    // kHz are 0.5 s.
    return backend_->Position(handle.slot) / voice->clip->frequency();
}

}  // namespace engine

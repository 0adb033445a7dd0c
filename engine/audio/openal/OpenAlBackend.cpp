/*
 * Plays voices through OpenAL, either on a sound device or on a loopback device that renders into
 * memory. Each slot pairs an OpenAL source with the clip it plays, and sources are kept for reuse
 * until the backend is destroyed. Clips are uploaded to buffers once and shared by the voices that
 * play them. On a device OpenAL mixes by itself, so Advance does nothing there; on loopback
 * Advance is what produces the samples. Methods that touch OpenAL first make this backend's
 * context current, because the current context is shared by the process.
 */
#include "engine/audio/openal/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kLoopbackChannels = 2;
// Gain changes ramp over one rendered block (OpenAL Soft fades them across a mix), and a stop or
// pause waits for one block at zero gain: 5 ms at 48 kHz.
constexpr double kLoopbackBlockSeconds = 0.005;

ALenum BufferFormat(const AudioClip& clip) {
    bool stereo = clip.channels() == 2;
    if (clip.format() == AudioSampleFormat::Int16) {
        return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    }
    return stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
}

// Owns the device and context it is given. sources_ and voices_ grow together, so one index serves
// both.
class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, AudioOutput kind,
                  const AudioSettings& settings)
        : device_(device), context_(context), kind_(kind), maxVoices_(settings.maxVoices) {
        MakeCurrent();
        // No distance attenuation: loudness comes from the gain alone.
        alDistanceModel(AL_NONE);
        if (kind_ == AudioOutput::Loopback) {
            sampleRate_ = settings.sampleRate;
            renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
                alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
            // Counted in floats, not frames: 2 s at 48 kHz in stereo is 192000. At least one
            // second is kept, however small the setting.
            captureLimit_ =
                static_cast<size_t>(std::max(1.0, settings.captureSeconds) * sampleRate_) *
                kLoopbackChannels;
        } else {
            ALCint refresh = 0;
            alcGetIntegerv(device_, ALC_REFRESH, 1, &refresh);
            // The mixer runs ahead by about one update; wait for two before a hard stop.
            release_ = 2.0 / std::max(refresh, 10) + 0.01;
        }
    }

    ~OpenAlBackend() override {
        MakeCurrent();
        // The order matters: OpenAL refuses to delete a buffer still attached to a source, so
        // sources are stopped, detached and deleted before the buffers.
        for (ALuint s : sources_) {
            alSourceStop(s);
            alSourcei(s, AL_BUFFER, 0);
        }
        if (!sources_.empty())
            alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        // A context must not be current when it is destroyed, and it must be gone before its
        // device is closed. Another backend's current context is left as it is.
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    AudioOutput kind() const override { return kind_; }

    int AcquireVoice() override {
        MakeCurrent();
        for (size_t i = 0; i < voices_.size(); ++i) {
            if (!voices_[i].inUse) {
                voices_[i].inUse = true;
                return static_cast<int>(i);
            }
        }
        // Sources are created on demand up to the limit, once no released slot is left to reuse.
        if (static_cast<int>(voices_.size()) >= maxVoices_) return -1;
        ALuint source = 0;
        // Clears any earlier error, so the check below speaks for alGenSources alone.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return -1;
        // Placed at the listener's own position with no rolloff, so a mono clip is neither panned
        // nor attenuated.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        sources_.push_back(source);
        voices_.push_back({});
        voices_.back().inUse = true;
        return static_cast<int>(voices_.size() - 1);
    }

    void ReleaseVoice(int voice) override {
        if (!Valid(voice)) return;
        MakeCurrent();
        ALuint s = Source(voice);
        alSourceStop(s);
        // Detaching comes before the clip is dropped: BufferFor deletes buffers of expired clips
        // and relies on no source holding them.
        alSourcei(s, AL_BUFFER, 0);
        voices_[static_cast<size_t>(voice)] = {};
    }

    void Start(int voice, std::shared_ptr<const AudioClip> clip, double frame, bool loop) override {
        if (!Valid(voice) || clip == nullptr || clip->samples() == 0) return;
        MakeCurrent();
        ALuint buffer = BufferFor(clip);
        // The slot's clip stays null after a failed upload, so IsActive reports false and
        // AudioSystem recycles the slot.
        if (buffer == 0) return;
        ALuint s = Source(voice);
        // OpenAL accepts a new buffer only on a source that is not playing or paused.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // An offset set on a stopped source takes effect at the next play, so the sound begins at
        // that frame rather than jumping to it.
        alSourcef(s, AL_SAMPLE_OFFSET, static_cast<ALfloat>(frame));
        alSourcePlay(s);
        // Keeps the clip alive while its buffer is attached to this source.
        voices_[static_cast<size_t>(voice)].clip = std::move(clip);
    }

    void SetGain(int voice, float gain) override { Set(voice, AL_GAIN, gain); }
    void SetPitch(int voice, float pitch) override { Set(voice, AL_PITCH, pitch); }

    void SetLoop(int voice, bool loop) override {
        if (!Valid(voice)) return;
        MakeCurrent();
        alSourcei(Source(voice), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    void Pause(int voice) override {
        if (!Valid(voice)) return;
        MakeCurrent();
        alSourcePause(Source(voice));
    }

    void Resume(int voice) override {
        if (!Valid(voice)) return;
        MakeCurrent();
        ALint state = 0;
        alGetSourcei(Source(voice), AL_SOURCE_STATE, &state);
        // Playing a source that is already playing would restart it from the beginning, so only a
        // paused one is touched.
        if (state == AL_PAUSED) alSourcePlay(Source(voice));
    }

    bool IsActive(int voice) override {
        // No clip means that nothing was started in this slot, so OpenAL need not be asked.
        if (!Valid(voice) || voices_[static_cast<size_t>(voice)].clip == nullptr) return false;
        MakeCurrent();
        ALint state = 0;
        alGetSourcei(Source(voice), AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    double Position(int voice) override {
        if (!Valid(voice)) return 0;
        MakeCurrent();
        ALfloat offset = 0;
        alGetSourcef(Source(voice), AL_SAMPLE_OFFSET, &offset);
        return offset;
    }

    void Advance(double seconds) override {
        if (kind_ != AudioOutput::Loopback || renderSamples_ == nullptr || seconds <= 0) return;
        // Carries fractions of a frame over to the next call. At 44100 Hz a 5 ms block is 220.5
        // frames, so 220 are rendered and then 221, and the total does not drift.
        owed_ += seconds * sampleRate_;
        // The small addition stops a value just under a whole number, caused by rounding, from
        // losing a frame.
        auto frames = static_cast<size_t>(std::floor(owed_ + 1e-6));
        if (frames == 0) return;
        owed_ -= static_cast<double>(frames);
        MakeCurrent();
        // Grows to twice the limit before cutting back to the newest captureLimit_ floats, so the
        // costly move is rare. This relies on calls much shorter than the limit, as AudioSystem's
        // 5 ms blocks are: the buffer must hold at least captureLimit_ floats when it is cut. The
        // limit is a multiple of the channel count, so frames stay aligned.
        if (rendered_.size() + frames * kLoopbackChannels > 2 * captureLimit_) {
            rendered_.erase(rendered_.begin(),
                            rendered_.end() - static_cast<std::ptrdiff_t>(captureLimit_));
        }
        // Taken after the trimming, which changes the size; new samples are appended from here.
        size_t at = rendered_.size();
        rendered_.resize(at + frames * kLoopbackChannels);
        renderSamples_(device_, rendered_.data() + at, static_cast<ALCsizei>(frames));
    }

    double blockSeconds() const override {
        // Zero tells AudioSystem::Advance not to split the frame, since a device mixes at its own
        // pace.
        return kind_ == AudioOutput::Loopback ? kLoopbackBlockSeconds : 0;
    }
    double releaseSeconds() const override { return release_; }

    // The span points into rendered_, so it does not outlast the next Advance that renders or the
    // next clear.
    std::span<const float> rendered() const override { return rendered_; }
    void ClearRendered() override { rendered_.clear(); }
    int sampleRate() const override { return sampleRate_; }
    int channels() const override { return kind_ == AudioOutput::Loopback ? kLoopbackChannels : 0; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool inUse = false;
    };
    struct Buffer {
        // Weak, so that the cache does not keep a clip in memory once its users have let go of it.
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };

    // Several runtimes (tests) may each hold a context; OpenAL has one current per process.
    void MakeCurrent() {
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    }
    bool Valid(int voice) const {
        return voice >= 0 && voice < static_cast<int>(voices_.size()) &&
               voices_[static_cast<size_t>(voice)].inUse;
    }
    // Does no check of its own; callers test Valid first.
    ALuint Source(int voice) const { return sources_[static_cast<size_t>(voice)]; }

    void Set(int voice, ALenum param, float value) {
        if (!Valid(voice)) return;
        MakeCurrent();
        alSourcef(Source(voice), param, value);
    }

    // A clip is uploaded on its first play. Buffers of clips that are gone are deleted: no source
    // holds them, since a voice keeps its clip alive while attached.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        // Must run before the lookup. The map is keyed by address, and a new clip may be allocated
        // where a dead one was; without the purge it would play the old clip's buffer.
        std::erase_if(buffers_, [](auto& entry) {
            if (!entry.second.clip.expired()) return false;
            alDeleteBuffers(1, &entry.second.id);
            return true;
        });
        auto found = buffers_.find(clip.get());
        if (found != buffers_.end()) return found->second.id;
        ALuint id = 0;
        alGetError();
        alGenBuffers(1, &id);
        alBufferData(id, BufferFormat(*clip), clip->data(), static_cast<ALsizei>(clip->dataBytes()),
                     clip->frequency());
        if (ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log::Error("Audio: clip '" + clip->name() + "' could not be uploaded (OpenAL error " +
                       std::to_string(error) + ")");
            if (id != 0) alDeleteBuffers(1, &id);
            return 0;
        }
        // Stored only after a successful upload, so a clip that failed is tried again on its next
        // play.
        buffers_[clip.get()] = {clip, id};
        return id;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    AudioOutput kind_;
    int maxVoices_;
    int sampleRate_ = 0;
    double release_ = 0;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    std::vector<ALuint> sources_;
    std::vector<Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<float> rendered_;
    size_t captureLimit_ = 0;
    double owed_ = 0;
};

std::vector<ALCint> ContextAttributes(const AudioSettings& settings, bool loopback) {
    ALCint voices = std::clamp(settings.maxVoices, 1, 128);
    // Both kinds ask for the full count, because the slots may all hold mono clips or all hold
    // stereo ones.
    std::vector<ALCint> attrs = {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, voices};
    if (loopback) {
        // Plain stereo panning with no limiter, so what is rendered is linear in the gains.
        attrs.insert(attrs.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                   ALC_FLOAT_SOFT, ALC_FREQUENCY, settings.sampleRate,
                                   ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    // OpenAL reads the list as key and value pairs until a zero key.
    attrs.push_back(0);
    return attrs;
}

std::unique_ptr<AudioBackend> Open(ALCdevice* device, AudioOutput kind,
                                   const AudioSettings& settings) {
    // Takes ownership of the device: it is closed here on failure and by the backend later. Null
    // is accepted, so a caller can pass the result of an open call directly.
    if (device == nullptr) return nullptr;
    auto attrs = ContextAttributes(settings, kind == AudioOutput::Loopback);
    ALCcontext* context = alcCreateContext(device, attrs.data());
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context, kind, settings);
}

}  // namespace

std::unique_ptr<AudioBackend> OpenAlDeviceBackend(const AudioSettings& settings) {
    // A null name asks OpenAL for the default device.
    return Open(alcOpenDevice(nullptr), AudioOutput::Device, settings);
}

std::unique_ptr<AudioBackend> OpenAlLoopbackBackend(const AudioSettings& settings) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    // Loopback functions belong to an extension, so they are looked up at run time instead of
    // being linked.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    if (open == nullptr || supported == nullptr) return nullptr;
    ALCdevice* device = open(nullptr);
    if (device == nullptr) return nullptr;
    // Asks for the same rate, channels and sample type that ContextAttributes will request. No
    // backend owns the device yet, so a refusal has to close it here.
    if (!supported(device, settings.sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    return Open(device, AudioOutput::Loopback, settings);
}

}  // namespace engine

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/TestRuntime.h"
#include "presentation/sound/AudioManager.h"
#include "presentation/sound/SoundManager.h"

namespace presentation::sound::testing {

constexpr int kRate = 48000;
/// What a 0.5 tone on a centred mono source peaks at in the stereo mix.
constexpr float kTonePeak = 0.3f;

inline std::shared_ptr<engine::AudioClip> Tone(std::string name, double hz, double seconds) {
    auto frames = static_cast<size_t>(std::lround(seconds * kRate));
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hz *
                                                        static_cast<double>(i) / kRate));
    }
    return engine::AudioClip::Create(std::move(name), 1, kRate, std::move(samples));
}

inline float Peak(std::span<const float> s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

/// A sound manager and a water-sound manager wired as the start scene does, on the loopback
/// output so tests measure what would be heard.
class SoundScene {
public:
    explicit SoundScene(engine::testing::TestRuntime& runtime, bool withMusic = true)
        : runtime_(runtime) {
        engine::AudioSettings settings;
        settings.output = engine::AudioOutput::Loopback;
        settings.sampleRate = kRate;
        engine::AudioSystem::Install(settings);
        // Built inactive so the sources and clips are in place before the manager wakes.
        auto& object = runtime.Create("SoundManager");
        object.SetActive(false);
        music = object.AddComponent<engine::AudioSource>().Get();
        effects = object.AddComponent<engine::AudioSource>().Get();
        music->playOnAwake = false;
        effects->playOnAwake = false;
        manager = object.AddComponent<SoundManager>().Get();
        manager->musicSource = music;
        manager->soundSource = effects;
        if (withMusic) manager->musicDefault = Tone("music", 220, 4);
        manager->buttonClickDefault = Tone("click", 1000, 0.05);
        manager->gameSoundDataGroup = std::make_shared<GameSoundData>();
        manager->gameSoundDataGroup->sounds = {Tone("WaterDrop", 660, 0.3),
                                               Tone("Raining Coin", 1320, 0.3)};
        object.SetActive(true);

        auto& waterObject = runtime.Create("AudioManager");
        waterObject.SetActive(false);
        pour = waterObject.AddComponent<engine::AudioSource>().Get();
        drink = waterObject.AddComponent<engine::AudioSource>().Get();
        for (engine::AudioSource* s : {pour, drink}) {
            s->playOnAwake = false;
            s->loop = true;
        }
        pour->clip = Tone("pour", 300, 1);
        drink->clip = Tone("drink", 400, 1);
        water = waterObject.AddComponent<AudioManager>().Get();
        water->waterFallSfx = pour;
        water->waterDrinkSfx = drink;
        waterObject.SetActive(true);
        runtime.frame();
    }

    engine::AudioSystem& audio() { return *engine::AudioSystem::Current(); }
    /// The loudest sample heard over the next `seconds`, after a short settle: volume changes
    /// ramp over a few milliseconds so they do not click.
    float PeakOver(double seconds) {
        runtime_.advance(0.05);
        audio().ClearRendered();
        runtime_.advance(seconds);
        return Peak(audio().rendered());
    }

    SoundManager* manager = nullptr;
    AudioManager* water = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* effects = nullptr;
    engine::AudioSource* pour = nullptr;
    engine::AudioSource* drink = nullptr;

private:
    engine::testing::TestRuntime& runtime_;
};

}  // namespace presentation::sound::testing

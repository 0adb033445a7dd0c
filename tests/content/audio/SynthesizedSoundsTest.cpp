/*
 * Checks the game's generated sounds as data and as heard. Samples turns a registered clip into
 * plain numbers, and Rms, Peak and TypicalLargeStep measure them, so loudness, headroom and clean
 * ends can be tested for every clip in the list. Loops and one-shot sounds are held to different
 * rules at their ends. The last test wires the clips to the sound components and listens to the
 * loopback output.
 */
#include "content/audio/SynthesizedSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/audio/SoundNames.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/TestRuntime.h"
#include "presentation/sound/AudioManager.h"
#include "presentation/sound/GameSoundData.h"
#include "presentation/sound/GameSounds.h"
#include "presentation/sound/SoundManager.h"

namespace content {
namespace {

// Copies channel 0 only, which is all the measurements here look at.
std::vector<float> Samples(const engine::AudioClip& clip) {
    std::vector<float> s(static_cast<size_t>(clip.samples()));
    for (int i = 0; i < clip.samples(); ++i) s[static_cast<size_t>(i)] = clip.Sample(i, 0);
    return s;
}

// The square root of the mean square: for 0.3 and -0.4 that is the root of 0.25 / 2, about 0.354.
// The sum is kept in double because adding many small squares in float would lose precision. An
// empty list gives 0 and avoids a division by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double{v} * v;
    return s.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// The step that 99.9 % of the clip's own sample-to-sample changes stay under: what the clip
// itself does, against which a seam must not stand out.
float TypicalLargeStep(const std::vector<float>& s) {
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    // Multiplying before dividing matters, as 999 / 1000 alone is 0 in whole numbers. With 10000
    // samples there are 9999 steps and the index is 9989, so nine steps lie above the one
    // returned. The clip needs at least two samples, or there is no step to pick.
    return steps[steps.size() * 999 / 1000];
}

// Decides which rule a clip is tested by. A new looping clip has to be added here, or its ends
// will be expected to be near zero.
bool IsLoop(const std::string& name) {
    return name == SoundNames::MusicHome || name == SoundNames::PouringLoop ||
           name == SoundNames::DrinkingLoop;
}

// MIXSIP_SOUND_DUMP=/some/folder writes each clip as a 16-bit WAV for listening by hand.
void DumpWav(const std::string& folder, const engine::AudioClip& clip) {
    std::filesystem::create_directories(folder);
    std::ofstream out(folder + "/" + clip.name() + ".wav", std::ios::binary);
    // WAV files store numbers low byte first. These helpers write the bytes as they lie in memory,
    // which is that order on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto frames = static_cast<uint32_t>(clip.samples());
    const auto rate = static_cast<uint32_t>(clip.frequency());
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, plus 2 for each
    // sample. For 1000 samples it is 2036, in a file of 2044 bytes.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long; the two ones after it mean plain PCM and a single
    // channel.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: one channel of 2-byte samples, so 44100 samples a second would give 88200.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        // Clamping has to come before scaling: 1.5 * 32767 is about 49151 and does not fit in 16
        // bits.
        float v = std::clamp(clip.Sample(static_cast<int>(i), 0), -1.0f, 1.0f);
        // Scaling maps 1 to 32767 and -1 to -32767. The step through int16_t keeps the sign's bit
        // pattern when the value is handed to u16.
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
    }
}

class SynthesizedSoundsTest : public ::testing::Test {
protected:
    // Runs before each test, with the runtime member already built.
    void SetUp() override { RegisterSynthesizedSounds(); }
    engine::testing::TestRuntime runtime;
};

TEST_F(SynthesizedSoundsTest, EveryTableNameAndServiceClipIsRegistered) {
    std::vector<std::string> names = SynthesizedSoundNames();
    std::set<std::string> unique(names.begin(), names.end());
    // The set drops repeats, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(unique.size(), names.size());
    for (std::string_view name : presentation::sound::GameSounds::All) {
        EXPECT_TRUE(unique.count(std::string(name))) << name;
    }
    for (std::string_view name : {SoundNames::DefaultButtonClick, SoundNames::MusicHome,
                                  SoundNames::PouringLoop, SoundNames::DrinkingLoop}) {
        EXPECT_TRUE(unique.count(std::string(name))) << name;
    }
    for (const std::string& name : names) {
        EXPECT_TRUE(engine::AssetRegistry::Has<engine::AudioClip>(name)) << name;
    }
}

TEST_F(SynthesizedSoundsTest, ClipsAreAudibleUnclippedAndStartAndEndWithoutAClick) {
    // Null unless the variable is set. A dump adds files and a printed line for each clip but does
    // not change the checks.
    const char* dump = std::getenv("MIXSIP_SOUND_DUMP");
    for (const std::string& name : SynthesizedSoundNames()) {
        SCOPED_TRACE(name);
        auto clip = engine::AssetRegistry::Find<engine::AudioClip>(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        std::vector<float> s = Samples(*clip);
        // The end checks read front and back, and TypicalLargeStep needs steps to choose from, so
        // a clip that is too short stops the test here.
        ASSERT_GT(s.size(), 1000u);
        float rms = Rms(s), peak = Peak(s);
        if (dump != nullptr) {
            DumpWav(dump, *clip);
            std::printf("%-20s %6.2f s  peak %.3f  rms %.3f  crest %.1f\n", name.c_str(),
                        clip->length(), peak, rms, peak / rms);
        }
        EXPECT_GT(rms, 0.02f);
        // Full scale is 1.0, so this limit leaves room above the loudest sample.
        EXPECT_LE(peak, 0.8f);
        // Peak alone would miss a NaN: std::max(peak, NaN) compares false and keeps the old peak.
        for (float v : s) ASSERT_TRUE(std::isfinite(v));
        if (IsLoop(name)) {
            // Around the seam the loop moves no more than it does anywhere else.
            EXPECT_LE(std::fabs(s.front() - s.back()), TypicalLargeStep(s)) << "seam step";
        } else {
            // A one-shot starts from silence and falls back to it, so a large first or last sample
            // would be a sudden jump.
            EXPECT_LT(std::fabs(s.front()), 0.01f);
            EXPECT_LT(std::fabs(s.back()), 0.01f);
        }
    }
}

TEST_F(SynthesizedSoundsTest, TheMusicLoopsInWholeBarsAndIsAtLeastEightSecondsLong) {
    auto music = engine::AssetRegistry::Find<engine::AudioClip>(std::string(SoundNames::MusicHome));
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 8.0f);
    // Whole bars of 120 beats per minute: two seconds each.
    EXPECT_NEAR(std::fmod(music->length(), 2.0f), 0.0f, 1e-3f);
    // The start and end halves are both played, not silence padding.
    std::vector<float> s = Samples(*music);
    // An eighth is taken from each end, which would be two seconds of a 16-second clip.
    std::vector<float> first(s.begin(), s.begin() + static_cast<long>(s.size() / 8));
    std::vector<float> last(s.end() - static_cast<long>(s.size() / 8), s.end());
    EXPECT_GT(Rms(first), 0.03f);
    EXPECT_GT(Rms(last), 0.03f);
}

TEST_F(SynthesizedSoundsTest, WiredSoundManagerPlaysTableNamesAndLoopsReachTheWaterSources) {
    engine::AudioSystem::Install(engine::AudioOutput::Loopback);
    auto& object = runtime.Create("Sound");
    auto music = object.AddComponent<engine::AudioSource>();
    auto effects = object.AddComponent<engine::AudioSource>();
    auto& holder = runtime.Create("Water");
    auto pour = holder.AddComponent<engine::AudioSource>();
    auto drink = holder.AddComponent<engine::AudioSource>();
    auto manager = object.AddComponent<presentation::sound::SoundManager>();
    ASSERT_TRUE(manager);
    // The sources are assigned before the wiring calls. The loop flags checked below are read from
    // pour and drink themselves, so they show that the wiring reached the sources and not just the
    // managers.
    manager->musicSource = music;
    manager->soundSource = effects;
    WireSoundManager(*manager);
    auto water = holder.AddComponent<presentation::sound::AudioManager>();
    water->waterFallSfx = pour;
    water->waterDrinkSfx = drink;
    WireAudioManager(*water);

    ASSERT_NE(manager->gameSoundDataGroup, nullptr);
    EXPECT_EQ(manager->gameSoundDataGroup->SoundGroup().size(), 20u);
    // The group, the music and the button click start out unset in this test, so finding them
    // filled in shows what the wiring call supplied.
    EXPECT_NE(manager->musicDefault, nullptr);
    EXPECT_NE(manager->buttonClickDefault, nullptr);
    EXPECT_TRUE(pour->loop);
    EXPECT_TRUE(drink->loop);
    // Wiring must not make the pouring loop start by itself when its object wakes.
    EXPECT_FALSE(pour->playOnAwake);

    runtime.frame();
    // Drops what the first frame rendered, so the peak below covers only the half second after the
    // request.
    engine::AudioSystem::Current()->ClearRendered();
    manager->PlaySound(presentation::sound::GameSounds::RainingCoin);
    runtime.advance(0.5);
    auto heard = engine::AudioSystem::Current()->rendered();
    float peak = 0;
    for (float v : heard) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
}

}  // namespace
}  // namespace content

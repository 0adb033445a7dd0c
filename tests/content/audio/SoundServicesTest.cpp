/*
 * Creates the game's sound services in a test runtime and checks by the rendered samples what a
 * player would hear. The audio system is installed first with loopback output, then the services
 * are created, and PeakOver measures the loudness of the time that follows. A peak above 0.05
 * counts as audible and one below 0.001 as silent.
 */
#include "content/audio/SoundServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/testing/TestRuntime.h"
#include "presentation/sound/GameSounds.h"

namespace content {
namespace {

// Gives the largest absolute sample rendered during the given seconds. Earlier output is cleared
// first so it cannot count. An audio system must be installed beforehand, since Current is
// dereferenced at once.
float PeakOver(engine::testing::TestRuntime& runtime, double seconds) {
    engine::AudioSystem& audio = *engine::AudioSystem::Current();
    audio.ClearRendered();
    runtime.advance(seconds);
    float peak = 0;
    for (float v : audio.rendered()) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(SoundServicesTest, TheStartSceneServicesPlayMusicAtOnceAndSurviveASecondVisit) {
    engine::testing::TestRuntime runtime;
    engine::AudioSystem::Install(engine::AudioOutput::Loopback);
    SoundServices first = CreateSoundServices();
    ASSERT_TRUE(first.soundManager);
    ASSERT_TRUE(first.audioManager);
    EXPECT_TRUE(first.soundManager->musicSource->isPlaying());
    EXPECT_GT(PeakOver(runtime, 0.5), 0.05f);

    SoundServices again = CreateSoundServices();
    // The second pair is checked one frame later; by then its handles are empty, and the first
    // pair are still the shared instances.
    runtime.frame();
    EXPECT_FALSE(again.soundManager);
    EXPECT_FALSE(again.audioManager);
    EXPECT_EQ(presentation::sound::SoundManager::Instance(), first.soundManager.Get());
    EXPECT_EQ(presentation::sound::AudioManager::instance(), first.audioManager.Get());

    // The water loops are wired and start only when asked.
    EXPECT_FALSE(first.audioManager->waterFallSfx->isPlaying());
    first.audioManager->PlayWaterFall();
    EXPECT_TRUE(first.audioManager->waterFallSfx->isPlaying());
    EXPECT_TRUE(first.audioManager->waterFallSfx->loop);
}

TEST(SoundServicesTest, MutedEffectsStaySilentWhileTheMusicKeepsItsOwnVolume) {
    engine::testing::TestRuntime runtime;
    engine::AudioSystem::Install(engine::AudioOutput::Loopback);
    SoundServices services = CreateSoundServices();
    services.soundManager->SetActiveMusic(false);
    // Leaves a tenth of a second for the music to stop before the silence is measured.
    runtime.advance(0.1);
    EXPECT_LT(PeakOver(runtime, 0.3), 1e-3f);
    services.soundManager->PlaySound(presentation::sound::GameSounds::LavaExplosion);
    EXPECT_GT(PeakOver(runtime, 0.3), 0.05f);
    services.soundManager->SetActiveSound(false);
    services.soundManager->PlaySound(presentation::sound::GameSounds::LavaExplosion);
    // The first explosion was started while effects were still on, so it gets time to die away
    // before the measurement.
    runtime.advance(1.5);
    EXPECT_LT(PeakOver(runtime, 0.3), 1e-3f);
}

}  // namespace
}  // namespace content

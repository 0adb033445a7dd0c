/*
 * Drives the drinking and pouring sounds of an audio manager and checks its flags, the sources'
 * volume and the mixed output. Each test builds a SoundScene on the fixture's runtime, calls the
 * manager and then advances that runtime, because a fade makes progress only as time passes.
 */
#include "presentation/sound/AudioManager.h"

#include <gtest/gtest.h>

#include "tests/presentation/sound/SoundTestSupport.h"

namespace presentation::sound {
namespace {

using testing::SoundScene;

class WaterSoundsTest : public ::testing::Test {
protected:
    engine::testing::TestRuntime runtime;
};

TEST_F(WaterSoundsTest, DrinkingFadesOutOverAThirdOfASecondThenPauses) {
    SoundScene scene(runtime, false);
    scene.water->PlayDrinkWater();
    EXPECT_TRUE(scene.water->isPlayDrinkWater);
    runtime.advance(0.2);
    scene.water->StopDrinkWater();
    EXPECT_TRUE(scene.water->isFadeOutDrinkWater);
    // A linear fade over a third of a second would be near 0.55 after 0.15 s. The wide bounds just
    // prove that the fade is partway and has not jumped to either end.
    runtime.advance(0.15);
    EXPECT_GT(scene.drink->volume, 0.05f);
    EXPECT_LT(scene.drink->volume, 0.95f);
    EXPECT_TRUE(scene.drink->isPlaying());
    // Now 0.4 s after the stop, past the end of the fade, so both flags must have cleared along
    // with the pause.
    runtime.advance(0.25);
    EXPECT_FALSE(scene.water->isPlayDrinkWater);
    EXPECT_FALSE(scene.water->isFadeOutDrinkWater);
    EXPECT_FALSE(scene.drink->isPlaying());
    EXPECT_LT(scene.PeakOver(0.1), 1e-4f);
}

TEST_F(WaterSoundsTest, CallsThatDoNotFitTheDrinkingStateAreIgnored) {
    SoundScene scene(runtime, false);
    scene.water->StopDrinkWater();  // silent: nothing to fade
    EXPECT_FALSE(scene.water->isFadeOutDrinkWater);

    scene.water->PlayDrinkWater();
    runtime.frame();
    scene.water->StopDrinkWater();
    runtime.advance(0.2);
    float during = scene.drink->volume;
    scene.water->StopDrinkWater();  // a second stop starts no second fade
    scene.water->PlayDrinkWater();  // and a play during the fade does nothing
    EXPECT_FLOAT_EQ(scene.drink->volume, during);
    // This is 0.35 s after the first stop. A fade restarted by the second stop at 0.2 s would
    // still be running here, so the pause proves that the first one went on undisturbed.
    runtime.advance(0.15);
    EXPECT_FALSE(scene.drink->isPlaying());
    EXPECT_FALSE(scene.water->isPlayDrinkWater);

    scene.water->PlayDrinkWater();  // silent again: plays at full volume
    EXPECT_FLOAT_EQ(scene.drink->volume, 1);
    EXPECT_TRUE(scene.drink->isPlaying());
}

TEST_F(WaterSoundsTest, StopAllAudioPausesThePourAndFadesTheDrinking) {
    SoundScene scene(runtime, false);
    scene.water->PlayWaterFall();
    scene.water->PlayDrinkWater();
    runtime.advance(0.1);
    scene.water->StopAllAudio();
    EXPECT_FALSE(scene.pour->isPlaying());
    EXPECT_TRUE(scene.water->isFadeOutDrinkWater);
    runtime.advance(0.4);
    EXPECT_FALSE(scene.drink->isPlaying());
    EXPECT_LT(scene.PeakOver(0.1), 1e-4f);
    // The pour was paused, not stopped: playing again goes on from where it was.
    float at = scene.pour->time();
    scene.water->PlayWaterFall();
    EXPECT_NEAR(scene.pour->time(), at, 0.02f);
}

TEST_F(WaterSoundsTest, TheFirstManagerStaysAndALaterOneRemovesItsObject) {
    SoundScene scene(runtime, false);
    EXPECT_EQ(AudioManager::instance(), scene.water);
    auto& later = runtime.Create("AudioManager copy");
    later.AddComponent<AudioManager>();
    // The frame gives a removal that is deferred to the end of the frame time to happen before the
    // lookup by name.
    runtime.frame();
    EXPECT_EQ(AudioManager::instance(), scene.water);
    EXPECT_EQ(engine::GameObject::Find("AudioManager copy"), nullptr);
}

}  // namespace
}  // namespace presentation::sound

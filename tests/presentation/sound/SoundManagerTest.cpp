/*
 * Checks volumes, music, effects and button clicks of the SoundManager by what reaches the
 * loopback output and by what is stored in the settings. SoundScene builds and wakes a wired
 * manager, so stored volumes must be written before the scene is made. Most loudness checks
 * compare PeakOver with kTonePeak, the level of a single full-volume tone. Tests that measure or
 * count effects create the scene without music, which would otherwise be mixed in.
 */
#include "presentation/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/EventManager.h"
#include "core/ExtendButton.h"
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "engine/ui/RectTransform.h"
#include "tests/presentation/sound/SoundTestSupport.h"

namespace presentation::sound {
namespace {

using testing::SoundScene;

class SoundManagerTest : public ::testing::Test {
protected:
    // Outlives the SoundScene local to a test body, which keeps a reference to it.
    engine::testing::TestRuntime runtime;
};

TEST_F(SoundManagerTest, WithNothingStoredBothVolumesAreFullAndTheDefaultMusicStarts) {
    SoundScene scene(runtime);
    EXPECT_FLOAT_EQ(scene.manager->GetMusicVolume(), 1);
    EXPECT_FLOAT_EQ(scene.manager->GetSoundVolume(), 1);
    EXPECT_TRUE(scene.music->isPlaying());
    EXPECT_TRUE(scene.music->loop);
    // The limit is 0.8 * 0.3 = 0.24, which leaves some room below the nominal peak yet is far
    // above silence.
    EXPECT_GT(scene.PeakOver(0.2), 0.8f * testing::kTonePeak);
}

TEST_F(SoundManagerTest, StoredMuteKeepsTheMusicFromEvenBeingAssigned) {
    // Has to come before the scene, because the manager reads the stored volume when it wakes.
    engine::Settings::SetFloat("music_volume", 0);
    SoundScene scene(runtime);
    EXPECT_EQ(scene.music->clip, nullptr);
    EXPECT_FALSE(scene.music->isPlaying());
    EXPECT_TRUE(scene.manager->IsMusicMute());
    EXPECT_FALSE(scene.manager->IsSoundMute());
}

TEST_F(SoundManagerTest, OneShotsOverlapAndScaleWithTheSoundVolume) {
    SoundScene scene(runtime, false);
    scene.manager->PlaySound("WaterDrop", 1);
    float one = scene.PeakOver(0.1);
    // WaterDrop lasts 0.3 s, so after this wait the next measurement holds only newly started
    // voices.
    runtime.advance(0.5);
    scene.manager->PlaySound("WaterDrop", 1);
    scene.manager->PlaySound("WaterDrop", 1);
    EXPECT_EQ(scene.audio().voiceCount(), 2);  // the second does not cut the first
    float both = scene.PeakOver(0.1);
    runtime.advance(0.5);

    scene.manager->SetSoundVolume(0.5f);
    scene.manager->PlaySound("WaterDrop", 1);
    float half = scene.PeakOver(0.1);
    EXPECT_NEAR(one, testing::kTonePeak, 0.03f);
    // Both start in the same frame and so are in phase: about 0.3 + 0.3 = 0.6, give or take 0.03.
    EXPECT_NEAR(both, 2 * one, 0.1f * one);  // two tones in step add up
    // About 0.15 at half volume; the full-volume voices have ended by then.
    EXPECT_NEAR(half, 0.5f * one, 0.1f * one);
}

TEST_F(SoundManagerTest, SoundVolumeZeroPlaysNoEffectsButTheWaterSoundsStillPlay) {
    SoundScene scene(runtime, false);
    scene.manager->SetSoundVolume(0);
    scene.manager->PlaySound("WaterDrop", 1);
    scene.manager->PlaySoundDefaultButtonClick();
    EXPECT_LT(scene.PeakOver(0.1), 1e-4f);

    // These go through the AudioManager's own sources, which the sound volume set above does not
    // reach.
    scene.water->PlayWaterFall();
    scene.water->PlayDrinkWater();
    EXPECT_GT(scene.PeakOver(0.2), 0.8f * testing::kTonePeak);
}

TEST_F(SoundManagerTest, MutingMusicKeepsTheTrackRunningSilentlyAndUnmutingRestartsIt) {
    SoundScene scene(runtime);
    // Moves the track well away from its start, so that carrying on and restarting can be told
    // apart.
    runtime.advance(1.0);
    scene.manager->SetActiveMusic(false);
    EXPECT_LT(scene.PeakOver(0.3), 1e-3f);
    EXPECT_TRUE(scene.music->isPlaying());
    // By now 1.0 + 0.05 + 0.3 = 1.35 s have gone by, since PeakOver settles before it measures.
    // The clip is 4 s long, so it has not looped back.
    EXPECT_GT(scene.music->time(), 1.0f);

    scene.manager->SetActiveMusic(true);
    EXPECT_LT(scene.music->time(), 0.05f);  // from the beginning
    EXPECT_GT(scene.PeakOver(0.2), 0.8f * testing::kTonePeak);
}

TEST_F(SoundManagerTest, MuteStopsTheMusicAndEnableSoundBringsItBack) {
    SoundScene scene(runtime);
    // Unlike SetActiveMusic(false), which leaves the source playing silently, this stops it.
    scene.manager->Mute();
    EXPECT_FALSE(scene.music->isPlaying());
    EXPECT_TRUE(scene.manager->IsMute());
    // The fallback of 1 differs from the expected 0, so a value that was not stored would fail the
    // check.
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("music_volume", 1), 0);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("sound_volume", 1), 0);
    scene.manager->EnableSound();
    EXPECT_TRUE(scene.music->isPlaying());
    EXPECT_FALSE(scene.manager->IsMute());
}

TEST_F(SoundManagerTest, VolumesAreClampedStoredAtOnceAndAnnounced) {
    SoundScene scene(runtime, false);
    std::vector<VolumeType> announced;
    // Added after the scene exists, so anything announced during start-up is not recorded.
    core::EventManager::Instance().AddListener(core::EventDelegate<OnVolumeChange>(
        &announced, "record", [&](const OnVolumeChange& e) { announced.push_back(e.volumeType); }));
    // Volumes are held between 0 and 1: 1.7 is stored as 1, -3 as 0, and 0.4 is kept as it is.
    struct Case {
        float set, stored;
    } cases[] = {{1.7f, 1}, {-3, 0}, {0.4f, 0.4f}};
    for (const Case& c : cases) {
        scene.manager->SetMusicVolume(c.set);
        scene.manager->SetSoundVolume(c.set);
        // -1 lies outside the allowed range, so it can only mean that nothing was stored.
        EXPECT_FLOAT_EQ(engine::Settings::GetFloat("music_volume", -1), c.stored);
        EXPECT_FLOAT_EQ(engine::Settings::GetFloat("sound_volume", -1), c.stored);
        EXPECT_FLOAT_EQ(scene.manager->volumeMusic(), c.stored);  // followed through the bus
        EXPECT_FLOAT_EQ(scene.music->volume, c.stored);
    }
    // Three rounds with two setter calls give six events, music before sound as in the loop;
    // clamped values are announced too.
    EXPECT_EQ(announced,
              (std::vector<VolumeType>{VolumeType::Music, VolumeType::Sound, VolumeType::Music,
                                       VolumeType::Sound, VolumeType::Music, VolumeType::Sound}));
}

TEST_F(SoundManagerTest, MissingClipsAndSourcesAreLoggedAndIgnored) {
    SoundScene scene(runtime, false);
    engine::LogCapture log;
    // The typed empty clip selects the overload that takes a clip, not the one that takes a name.
    scene.manager->PlaySound(SoundManager::Clip{}, 1);
    scene.manager->PlayMusic(nullptr, 1, true);
    scene.manager->musicSource = nullptr;
    // Needs a real clip: with a null one, the message about the clip could hide the one about the
    // source.
    scene.manager->PlayMusic(testing::Tone("t", 100, 0.1), 1, true);
    scene.manager->PlaySound("NoSuchSound", 1);  // unknown names play nothing, quietly
    EXPECT_EQ(log.Count("Sound clip is null!"), 1u);
    EXPECT_EQ(log.Count("Audio clip is null!"), 1u);
    EXPECT_EQ(log.Count("Music Source is null!"), 1u);
    // Three messages in total, which also shows that the unknown name logged nothing.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(scene.audio().voiceCount(), 0);
}

TEST_F(SoundManagerTest, NegativeMusicScaleKeepsTheSourceVolume) {
    SoundScene scene(runtime, false);
    scene.music->volume = 0.3f;
    // A negative scale means "leave the volume alone", so 0.3 survives; the later call with 0.5
    // replaces it.
    scene.manager->PlayMusic(testing::Tone("t", 100, 1), -1, false);
    EXPECT_FLOAT_EQ(scene.music->volume, 0.3f);
    EXPECT_FALSE(scene.music->loop);
    scene.manager->PlayMusic(testing::Tone("t", 100, 1), 0.5f, true);
    EXPECT_FLOAT_EQ(scene.music->volume, 0.5f);
}

TEST_F(SoundManagerTest, ASecondManagerIsDestroyedAndTheFirstKeepsPlaying) {
    SoundScene scene(runtime);
    auto& other = runtime.Create("SoundManager copy");
    // The handle tests false because the second manager was destroyed on waking.
    EXPECT_FALSE(other.AddComponent<SoundManager>());
    EXPECT_EQ(SoundManager::Instance(), scene.manager);
    EXPECT_TRUE(scene.music->isPlaying());
}

TEST_F(SoundManagerTest, ButtonClicksPlayTheirOwnClipOrTheDefaultClick) {
    SoundScene scene(runtime, false);
    auto& canvas = runtime.Create("canvas");
    auto& button = *engine::RectTransform::Create("button", canvas)
                        .gameObject()
                        .AddComponent<core::ExtendButton>();
    runtime.frame();
    button.Press();
    EXPECT_EQ(scene.audio().voiceCount(), 1);
    runtime.advance(0.2);  // the 0.05 s default click is over
    EXPECT_EQ(scene.audio().voiceCount(), 0);

    button.soundClick = testing::Tone("pop", 500, 1);
    button.Press();
    // Well past the 0.05 s of the default click, so whatever still sounds must be the button's own
    // clip.
    runtime.advance(0.3);
    // Still sounding: the button's own one-second clip, not the click.
    EXPECT_GT(scene.PeakOver(0.1), 0.8f * testing::kTonePeak);

    scene.manager->SetSoundVolume(0);
    // The one-second clip has played for about 0.45 s already; this wait lets it end, so the
    // silence measured next belongs to the new press.
    runtime.advance(1);
    button.Press();
    EXPECT_LT(scene.PeakOver(0.1), 1e-4f);
}

}  // namespace
}  // namespace presentation::sound

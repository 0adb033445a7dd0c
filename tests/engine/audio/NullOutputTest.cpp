// Headless runs: nothing is heard, but every source keeps time and state as if it were.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRuntime.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::audiotest {
namespace {

using NullOutputTest = AudioTest<AudioOutput::Null>;

TEST_F(NullOutputTest, AOneSecondClipPlaysForOneSecondOfFrames) {
    AudioSource& source = Source(Sine(440, 1));
    source.Play();
    // 59 frames here and two below step over the end at frame 60, so the result does not hang on
    // how sixty sixtieths round.
    Frames(59);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 59 * kFrame, 1e-4);
    Frames(2);
    EXPECT_FALSE(source.isPlaying());
    // Reaching the end rewinds the source and gives its voice back, without a call to Stop.
    EXPECT_EQ(source.time(), 0);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(NullOutputTest, PitchAndLoopDecideWhereTheClipIsAfterASecondAndAHalf) {
    // 90 frames are 1.5 s, times the pitch. At 0.5 the clip is at 0.75 and still playing; at 1 it
    // is over, or at 0.5 when looping; at 2 it has covered 3.0 s, which is 0 again in a loop.
    struct Case {
        float pitch;
        bool loop;
        bool playing;
        float time;
    } cases[] = {
        {1, false, false, 0}, {1, true, true, 0.5f}, {0.5f, false, true, 0.75f},
        {2, false, false, 0}, {2, true, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        AudioSource& source = Source(Sine(440, 1));
        source.pitch = c.pitch;
        source.loop = c.loop;
        source.Play();
        Frames(90);
        EXPECT_EQ(source.isPlaying(), c.playing);
        EXPECT_NEAR(source.time(), c.time, 1e-3);
        // Each case makes its own source, and a looping one would otherwise play on beside the
        // next.
        DestroyImmediate(source.gameObject());
    }
}

TEST_F(NullOutputTest, AudioRunsOnRealTimeWhateverTheTimeScale) {
    AudioSource& source = Source(Sine(440, 1));
    source.Play();
    // Stops scaled game time altogether, yet 30 frames still move the clip by 0.5 s.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(source.time(), 0.5, 1e-3);
}

TEST_F(NullOutputTest, PauseHoldsThePositionAndPlayOrUnPauseResumesIt) {
    // After a Pause the two calls do the same: Play picks up the held position and does not start
    // over, unlike Play on a source that is already playing.
    for (bool viaPlay : {false, true}) {
        SCOPED_TRACE(viaPlay ? "Play" : "UnPause");
        AudioSource& source = Source(Sine(440, 2));
        source.Play();
        Frames(30);
        source.Pause();
        EXPECT_FALSE(source.isPlaying());
        Frames(30);
        EXPECT_NEAR(source.time(), 0.5, 1e-3);
        viaPlay ? source.Play() : source.UnPause();
        EXPECT_TRUE(source.isPlaying());
        Frames(30);
        // 0.5 s before the pause and 0.5 s after it; the 30 paused frames do not count.
        EXPECT_NEAR(source.time(), 1.0, 1e-3);
        DestroyImmediate(source.gameObject());
    }
}

TEST_F(NullOutputTest, PlayWhilePlayingRestartsAndStopRewinds) {
    AudioSource& source = Source(Sine(440, 2));
    source.Play();
    Frames(30);
    // The half second already played is dropped, so six more frames leave the clip at 0.1 and not
    // 0.6.
    source.Play();
    Frames(6);
    EXPECT_NEAR(source.time(), 0.1, 1e-3);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The position is back at 0 at once, while the voice is counted after one more frame.
    EXPECT_EQ(source.time(), 0);
    Frames(1);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(NullOutputTest, TimeSetWhileStoppedIsWhereTheNextPlayStartsAndWhilePlayingSeeks) {
    AudioSource& source = Source(Sine(440, 2));
    // There is no voice yet, so the source itself must remember the position and read it back.
    source.SetTime(1.5f);
    EXPECT_FLOAT_EQ(source.time(), 1.5f);
    source.Play();
    Frames(6);
    // 1.5 + 6 / 60 = 1.6.
    EXPECT_NEAR(source.time(), 1.6, 1e-3);
    source.SetTime(0.25f);
    EXPECT_NEAR(source.time(), 0.25, 1e-3);
    Frames(6);
    EXPECT_NEAR(source.time(), 0.35, 1e-3);
    EXPECT_EQ(audio.voiceCount(), 1);  // the voice that was seeked from is gone
    source.Stop();
    source.Play();  // a stop forgets the position
    EXPECT_NEAR(source.time(), 0, 1e-3);
}

TEST_F(NullOutputTest, OneShotsPlayBesideTheClipAndAreRecycledWhenDone) {
    AudioSource& source = Source(Sine(440, 2));
    source.Play();
    auto blip = Sine(880, 0.1);
    for (int i = 0; i < 5; ++i) source.PlayOneShot(blip);
    // One voice for the clip and one for each of the five one-shots.
    EXPECT_EQ(audio.voiceCount(), 6);
    // 0.2 s, twice the length of a blip, so just the clip's voice is left.
    Frames(12);
    EXPECT_EQ(audio.voiceCount(), 1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2, 1e-3);

    AudioSource& effects = Source();  // a source with no clip, as a sound manager keeps
    effects.PlayOneShot(blip);
    EXPECT_TRUE(effects.isPlaying());
    // Seven frames are about 0.117 s, just past the end of the 0.1 s blip.
    Frames(7);
    EXPECT_FALSE(effects.isPlaying());
}

TEST_F(NullOutputTest, AssigningAnotherClipStopsTheClipButNotTheOneShots) {
    AudioSource& source = Source(Sine(440, 2));
    source.Play();
    source.PlayOneShot(Sine(880, 1));
    source.clip = nullptr;
    Frames(1);
    // The one-shot alone keeps isPlaying true. The position follows the clip, so below it reads 0
    // even though a voice is still running.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 1);
    EXPECT_EQ(source.time(), 0);
}

TEST_F(NullOutputTest, SourcesPauseWithTheApplicationAndTheListener) {
    AudioSource& source = Source(Sine(440, 2));
    source.Play();
    Frames(30);
    // The pause goes to the runtime and not to the source, which must hold its position and later
    // go on without an UnPause of its own.
    rt.runtime().SendPause(true);
    Frames(30);
    EXPECT_NEAR(source.time(), 0.5, 1e-3);
    rt.runtime().SendPause(false);
    Frames(30);
    EXPECT_NEAR(source.time(), 1.0, 1e-3);

    // The listener has a pause of its own, checked apart from the application's; the position
    // again stands still for 30 frames.
    AudioListener::SetPause(true);
    Frames(30);
    EXPECT_NEAR(source.time(), 1.0, 1e-3);
    AudioListener::SetPause(false);
    Frames(6);
    EXPECT_NEAR(source.time(), 1.1, 1e-3);
}

TEST_F(NullOutputTest, PlayOnAwakeStartsOnTheFirstFrameAndOnEveryEnable) {
    // Built by hand because the fixture's Source() turns playOnAwake off, and this test needs the
    // default.
    GameObject& object = rt.Create("music");
    auto& source = *object.AddComponent<AudioSource>();
    source.clip = Sine(440, 2);
    // Playback waits for the first frame, which leaves time to set the clip after the component is
    // added.
    EXPECT_FALSE(source.isPlaying());
    Frames(1);
    EXPECT_TRUE(source.isPlaying());
    Frames(30);
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    Frames(1);
    EXPECT_EQ(audio.voiceCount(), 0);
    object.SetActive(true);
    // Enabling again starts the clip at once, with no frame in between, and from the beginning.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0, 1e-3);
}

TEST_F(NullOutputTest, ACopiedSourceTakesTheSettingsButNotThePlayback) {
    AudioSource& source = Source(Sine(440, 2));
    source.volume = 0.3f;
    source.loop = true;
    source.Play();
    Frames(6);
    AudioSource& copy = *Instantiate(source);
    EXPECT_EQ(copy.clip, source.clip);
    EXPECT_FLOAT_EQ(copy.volume, 0.3f);
    EXPECT_TRUE(copy.loop);
    EXPECT_FALSE(copy.isPlaying());
    // Stopping the copy must not reach the original's voice, as it would if the two shared their
    // playback state.
    copy.Stop();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(NullOutputTest, BeyondTheVoiceLimitOneShotsAreDroppedWithOneLogLine) {
    LogCapture log;
    AudioSettings settings;
    settings.output = AudioOutput::Null;
    settings.maxVoices = 4;
    // A second runtime beside the fixture's, with its own audio system limited to four voices. The
    // source is created on this one so that it meets the limit.
    engine::testing::TestRuntime other;
    AudioSystem& small = AudioSystem::Install(settings);
    auto& source = *other.Create("source").AddComponent<AudioSource>();
    for (int i = 0; i < 6; ++i) source.PlayOneShot(Sine(440, 1));
    EXPECT_EQ(small.voiceCount(), 4);
    // Two of the six one-shots are dropped, but the log gets one line, not one per drop.
    EXPECT_EQ(log.Count("every voice is in use"), 1u);
}

TEST_F(NullOutputTest, BadValuesAreClampedWithALogLine) {
    LogCapture log;
    AudioSource& source = Source(Sine(440, 1));
    // A negative pitch counts as 0: the source does not run backwards but stays where it is.
    source.pitch = -2;
    source.Play();
    Frames(30);
    EXPECT_NEAR(source.time(), 0, 1e-3);  // pitch 0: held
    EXPECT_TRUE(log.Contains("pitch -2"));
    // The clip is 1 s long, so 5 lies beyond its end.
    source.SetTime(5);
    EXPECT_TRUE(log.Contains("outside the clip"));
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("PlayOneShot without a clip"));
}

// Does not use the fixture, whose constructor installs an audio system.
TEST(AudioWithoutSystemTest, SourcesDoNothingAndSaySoOnce) {
    engine::testing::TestRuntime rt;
    LogCapture log;
    auto& source = *rt.Create("source").AddComponent<AudioSource>();
    source.clip = Sine(440, 1);
    source.Play();
    source.PlayOneShot(source.clip);
    rt.frame();
    EXPECT_FALSE(source.isPlaying());
    // Play, PlayOneShot and a whole frame share a single line.
    EXPECT_EQ(log.Count("no audio system"), 1u);
    AudioListener::SetVolume(0.5f);
    // The count has not moved: setting the listener's volume without a system adds no further
    // line.
    EXPECT_EQ(log.Count("no audio system"), 1u);
}

TEST(AudioDeviceTest, ADeviceThatDoesNotOpenFallsBackToTheNullOutput) {
    engine::testing::TestRuntime rt;
    LogCapture log;
    AudioSystem& audio = AudioSystem::Install(AudioOutput::Device);
    // The result depends on the machine: where a device opens there is no fallback to look at.
    if (audio.output() == AudioOutput::Device) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(audio.output(), AudioOutput::Null);
    EXPECT_EQ(log.Count("no sound device"), 1u);
    auto& source = *rt.Create("source").AddComponent<AudioSource>();
    source.clip = Sine(440, 1);
    // Half of the 1 s clip, so the source must still be playing on the null output that took over.
    rt.advance(0.5);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace engine::audiotest

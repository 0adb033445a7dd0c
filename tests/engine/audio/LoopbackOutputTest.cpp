// What would be heard, measured on OpenAL's loopback output rendered in step with the frames.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/TestRuntime.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::audiotest {
namespace {

// Samples per channel in one engine frame: 48000 / 60. Heard() holds this many values a frame,
// audio.rendered() twice as many.
constexpr size_t kFrameSamples = 800;
// 7.25 periods a frame: every fourth frame boundary from the first falls on a crest, where a hard
// cut would leave the largest step.
constexpr double kCrestHz = 435;

class LoopbackOutputTest : public AudioTest<AudioOutput::Loopback> {
protected:
    // A copy of what has been rendered since the last ClearRendered, so sample 0 is the start of
    // the current case.
    std::vector<float> Heard() const { return Left(audio.rendered()); }

    /// The left-channel peak of a full-scale mono sine: the output's pan gain.
    float UnitPeak() {
        auto& probe = Source(Sine(kCrestHz, 0.1));
        probe.Play();
        Frames(3);
        // Three frames give 2400 samples; Window cuts the range down to what is there.
        float peak = Peak(Window(Heard(), 0, 4800));
        DestroyImmediate(probe.gameObject());
        // Gives the probe's fade-out time to be rendered, so that ClearRendered throws it away and
        // it does not leak into the next measurement.
        Frames(2);
        audio.ClearRendered();
        return peak;
    }
};

TEST_F(LoopbackOutputTest, TheLoopbackOutputOpens) {
    ASSERT_EQ(audio.output(), AudioOutput::Loopback);
    EXPECT_EQ(audio.sampleRate(), kRate);
    EXPECT_EQ(audio.channels(), 2);
    Frames(3);
    // Both channels are counted: 3 * 800 * 2 = 4800 values.
    EXPECT_EQ(audio.rendered().size(), 3 * kFrameSamples * 2);
}

TEST_F(LoopbackOutputTest, GainIsVolumeTimesScaleTimesMasterVolume) {
    struct Case {
        const char* name;
        float volume, scale, master;
        bool mute;
        float expected;
    } cases[] = {
        {"full", 1, 1, 1, false, 1},
        {"half scale", 1, 0.5f, 1, false, 0.5f},
        {"volume and scale", 0.5f, 0.5f, 1, false, 0.25f},
        {"master", 1, 1, 0.5f, false, 0.5f},
        {"muted", 1, 1, 1, true, 0},
    };
    float unit = UnitPeak();
    // The levels and tolerances below are multiples of unit, so an output that stayed silent would
    // pass them all if this did not stop the test.
    ASSERT_GT(unit, 0.3f);
    auto clip = Sine(kCrestHz, 0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No clip on the source itself: the one-shot brings its own.
        AudioSource& source = Source();
        source.volume = c.volume;
        source.mute = c.mute;
        // The master volume is shared by all sources and outlasts the case, so it is set again for
        // each one.
        AudioListener::SetVolume(c.master);
        source.PlayOneShot(clip, c.scale);
        Frames(6);
        // For "volume and scale" that is 0.5 * 0.5 * 1 = 0.25 of the unit peak.
        EXPECT_NEAR(Peak(Window(Heard(), 0, 6 * kFrameSamples)), c.expected * unit, 0.01f * unit);
        source.Stop();
        Frames(2);
        audio.ClearRendered();
    }
}

TEST_F(LoopbackOutputTest, OneShotsOverlapAndSumWithoutCuttingEachOther) {
    // 480 Hz is 8 periods a frame, so a one-shot started frames later is in phase with the first.
    struct Case {
        float first, second;
    } cases[] = {{1, 1}, {1, 0.5f}, {0.5f, 1}};
    // At half amplitude two full one-shots add up to 1.0, so the sum is not clipped. The clip
    // lasts 30 frames, so the first shot is still sounding through all 12 measured.
    auto clip = Sine(480, 0.5, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second);
        AudioSource& source = Source();
        source.PlayOneShot(clip, c.first);
        Frames(6);
        source.PlayOneShot(clip, c.second);
        EXPECT_TRUE(source.isPlaying());
        Frames(6);
        auto heard = Heard();
        float alone = Peak(Window(heard, 0, 6 * kFrameSamples));
        float together = Peak(Window(heard, 6 * kFrameSamples, 12 * kFrameSamples));
        // A ratio, so the pan gain drops out. For 1 then 0.5 it is 1.5; for 0.5 then 1 it is 3.
        EXPECT_NEAR(together / alone, (c.first + c.second) / c.first, 0.02f);
        source.Stop();
        Frames(2);
        audio.ClearRendered();
    }
}

TEST_F(LoopbackOutputTest, PitchScalesTheFrequency) {
    constexpr double kHz = 300;
    for (float pitch : {0.5f, 1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(pitch);
        AudioSource& source = Source(Sine(kHz, 1));
        source.loop = true;
        source.pitch = pitch;
        source.Play();
        Frames(30);
        auto heard = Heard();
        // Half a second: two crossings a period.
        double expected = 2 * kHz * pitch * 0.5;
        // For pitch 1.5 that is 2 * 300 * 1.5 * 0.5 = 450 crossings, give or take 4.5 + 1; the
        // extra one allows for a crossing at the edge of the window.
        EXPECT_NEAR(ZeroCrossings(Window(heard, 0, kRate / 2)), expected, expected * 0.01 + 1);
        // The position counts clip seconds, not real ones: at pitch 1.5 half a second moves it
        // 0.75 s, and at pitch 2 it has gone once round to 0.
        EXPECT_NEAR(source.time(), std::fmod(0.5 * pitch, 1.0), 0.01);
        source.Stop();
        Frames(2);
        audio.ClearRendered();
    }
}

TEST_F(LoopbackOutputTest, ALoopWrapsWithoutASeamOrAGap) {
    // 48 whole periods in 0.1 s: any step or pause at the wrap is the loop's fault.
    auto clip = Sine(480, 0.1, 0.8f);
    AudioSource& source = Source(clip);
    source.loop = true;
    source.Play();
    Frames(60);  // ten wraps
    EXPECT_TRUE(source.isPlaying());
    EXPECT_LT(source.time(), 0.1f);
    auto heard = Heard();
    // Heard() is the left channel alone, hence no factor of two.
    ASSERT_EQ(heard.size(), 60 * kFrameSamples);
    float peak = Peak(heard);
    // At 480 Hz the steepest step is 2 * pi * 480 / 48000, about 0.063 of the peak; a seam at the
    // wrap would exceed it.
    EXPECT_LE(MaxJump(heard), SineSlope(480, peak) * 1.01f);
    // 100 samples are one period of 480 Hz at 48 kHz, so each block must reach a crest. A pause
    // too smooth for the jump check would still lower the peak here.
    for (size_t at = 0; at + 100 <= heard.size(); at += 100) {
        ASSERT_GT(Peak(Window(heard, at, at + 100)), 0.95f * peak) << "gap at sample " << at;
    }
}

// Makes a change while the wave is at full height and checks two things: no step steeper than the
// sine itself, and the right level once the ramp is over.
TEST_F(LoopbackOutputTest, StopPauseAndGainChangesRampInsteadOfStepping) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> before;  // run a few frames ahead
        std::function<void(AudioSource&)> change;  // at a crest
        float levelAfter;                          // of the unit level
    };
    Runtime* runtime = &rt.runtime();
    auto other = Sine(600, 1);
    // The seek goes to 0.5013 * 435, about 218.07 periods, which is well off a crest; going there
    // from a crest without a ramp would show as a large step.
    std::vector<Case> cases = {
        {"stop", {}, [](AudioSource& s) { s.Stop(); }, 0},
        {"pause", {}, [](AudioSource& s) { s.Pause(); }, 0},
        {"mute", {}, [](AudioSource& s) { s.mute = true; }, 0},
        {"volume to zero", {}, [](AudioSource& s) { s.volume = 0; }, 0},
        {"master volume to zero", {}, [](AudioSource&) { AudioListener::SetVolume(0); }, 0},
        {"listener pause", {}, [](AudioSource&) { AudioListener::SetPause(true); }, 0},
        {"application pause", {}, [runtime](AudioSource&) { runtime->SendPause(true); }, 0},
        {"object deactivated", {}, [](AudioSource& s) { s.gameObject().SetActive(false); }, 0},
        {"object destroyed", {}, [](AudioSource& s) { DestroyImmediate(s.gameObject()); }, 0},
        {"another clip assigned", {}, [other](AudioSource& s) { s.clip = other; }, 0},
        {"volume halved", {}, [](AudioSource& s) { s.volume = 0.5f; }, 0.5f},
        {"seek", {}, [](AudioSource& s) { s.SetTime(0.5013f); }, 1},
        {"unpause", [](AudioSource& s) { s.Pause(); }, [](AudioSource& s) { s.UnPause(); }, 1},
        {"unmute", [](AudioSource& s) { s.mute = true; }, [](AudioSource& s) { s.mute = false; },
         1},
        {"application resume", [runtime](AudioSource&) { runtime->SendPause(true); },
         [runtime](AudioSource&) { runtime->SendPause(false); }, 1},
    };
    float unit = UnitPeak();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases leave the listener silent or paused, and that state does not belong to the
        // source they destroy.
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
        AudioSource& source = Source(Sine(kCrestHz, 1));
        source.Play();
        // With the four frames below this makes five: 5 * 7.25 = 36.25 periods, a quarter into a
        // cycle, where a sine is at its top.
        Frames(1);
        // An empty function means the case has nothing to prepare.
        if (c.before) c.before(source);
        Frames(4);
        c.change(source);  // five frames in: a crest
        Frames(3);
        auto all = Heard();
        size_t at = 5 * kFrameSamples;
        // From a little before the change, so a step at the change itself counts.
        EXPECT_LE(MaxJump(Window(all, at - 50, all.size())), SineSlope(kCrestHz, unit) * 1.1f);
        // The ramp is over within 10 ms.
        EXPECT_NEAR(Peak(Window(all, at + 480, all.size())), c.levelAfter * unit, 0.01f * unit);
        // The "object destroyed" case leaves source dangling, so the cleanup looks for what is
        // left instead of using it. An object that its case switched off has to be found too.
        for (AudioSource* left : FindObjectsOfType<AudioSource>(true)) {
            DestroyImmediate(left->gameObject());
        }
        // Undoes "application pause"; the next case would otherwise start with the application
        // paused.
        runtime->SendPause(false);
        Frames(2);
        audio.ClearRendered();
    }
}

TEST_F(LoopbackOutputTest, AStoppedSourceStaysSilent) {
    AudioSource& source = Source(Sine(kCrestHz, 1));
    source.loop = true;
    source.Play();
    source.PlayOneShot(Sine(600, 1));
    Frames(5);
    // One call has to end both the looping clip and the one-shot.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The fade-out is rendered in this frame and then cleared, so the check below can ask for
    // exact silence.
    Frames(1);
    audio.ClearRendered();
    Frames(30);
    // Reads the interleaved buffer directly, so both channels must be zero.
    EXPECT_EQ(Peak(audio.rendered()), 0.0f);
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(LoopbackOutputTest, PauseKeepsThePositionAndIsSilent) {
    AudioSource& source = Source(Sine(kCrestHz, 2));
    source.Play();
    Frames(20);
    source.Pause();
    float pausedAt = source.time();
    // Twenty frames are a third of a second.
    EXPECT_NEAR(pausedAt, 20 * kFrame, 0.001);
    Frames(1);
    audio.ClearRendered();
    Frames(30);
    EXPECT_EQ(Peak(audio.rendered()), 0.0f);
    EXPECT_FALSE(source.isPlaying());
    // The fade-out plays on for one 5 ms block.
    EXPECT_NEAR(source.time(), pausedAt, 0.006);
    source.UnPause();
    Frames(10);
    EXPECT_TRUE(source.isPlaying());
    // Ten more frames add about 0.167 s; the 31 frames spent paused add nothing.
    EXPECT_NEAR(source.time(), pausedAt + 10 * kFrame, 0.012);
}

}  // namespace
}  // namespace engine::audiotest

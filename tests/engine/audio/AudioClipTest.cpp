/*
 * Checks that a clip works out its length and frame count from interleaved samples, and that bad
 * arguments still give a usable clip and one log line.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(AudioClipTest, LengthComesFromFramesAndRate) {
    // 11025 frames at 22050 a second last 0.5 s.
    auto mono = AudioClip::Create("mono", 1, 22050, std::vector<float>(11025, 0.5f));
    EXPECT_EQ(mono->samples(), 11025);
    EXPECT_FLOAT_EQ(mono->length(), 0.5f);
    EXPECT_EQ(mono->format(), AudioSampleFormat::Float32);
    EXPECT_EQ(mono->dataBytes(), 11025 * sizeof(float));

    auto stereo = AudioClip::Create("stereo", 2, 48000, std::vector<int16_t>{0, 16384, -32768, 0});
    EXPECT_EQ(stereo->samples(), 2);
    EXPECT_EQ(stereo->name(), "stereo");
    // Sample takes a frame, then a channel. Frame 0, channel 1 is the second value, 16384 / 32768
    // = 0.5; frame 1, channel 0 is the third, -32768 / 32768 = -1.
    EXPECT_FLOAT_EQ(stereo->Sample(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(stereo->Sample(1, 0), -1.0f);
    // Two frames are numbered 0 and 1, so frame 2 lies past the end and reads as silence.
    EXPECT_EQ(stereo->Sample(2, 0), 0);
}

TEST(AudioClipTest, BadInputIsLoggedAndMadeSafe) {
    struct Case {
        const char* name;
        int channels, frequency;
        size_t count;
        int channelsAfter, frequencyAfter, framesAfter;
        const char* logged;
    } cases[] = {
        {"three channels", 3, 44100, 9, 1, 44100, 0, "only mono or stereo"},
        {"no rate", 1, 0, 10, 1, 44100, 10, "out of range"},
        {"half a frame", 2, 44100, 5, 2, 44100, 2, "whole stereo frames"},
    };
    // Three channels leave an empty mono clip, a rate of 0 becomes 44100 with the samples kept,
    // and five stereo values keep two whole frames and lose the odd one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto clip = AudioClip::Create(c.name, c.channels, c.frequency, std::vector<float>(c.count));
        EXPECT_EQ(clip->channels(), c.channelsAfter);
        EXPECT_EQ(clip->frequency(), c.frequencyAfter);
        EXPECT_EQ(clip->samples(), c.framesAfter);
        EXPECT_EQ(log.Count(c.logged), 1u);
    }
}

}  // namespace
}  // namespace engine

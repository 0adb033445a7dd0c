/*
 * Checks how GameSoundData finds clips by name and how changes to its list reach that lookup. The
 * lookup works from a cached map, so an edit to sounds after the first read stays unseen until
 * GenerateEnum is called.
 */
#include "presentation/sound/GameSoundData.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/presentation/sound/SoundTestSupport.h"

namespace presentation::sound {
namespace {

TEST(GameSoundDataTest, SpacesInClipNamesReadAsUnderscores) {
    GameSoundData data;
    auto coin = testing::Tone("Raining Coin", 1000, 0.01);
    data.sounds = {coin, testing::Tone("Fart", 90, 0.01)};
    EXPECT_EQ(data.GetSound("Raining_Coin"), coin);
    // The key is the name with its spaces replaced, so the original spelling finds nothing.
    EXPECT_EQ(data.GetSound("Raining Coin"), nullptr);
    EXPECT_EQ(data.GetSound("Unknown"), nullptr);
    EXPECT_EQ(data.SoundGroup().size(), 2u);
}

TEST(GameSoundDataTest, TheMapIsBuiltOnFirstReadAndRebuiltOnRequest) {
    GameSoundData data;
    data.sounds = {testing::Tone("A", 100, 0.01)};
    EXPECT_NE(data.GetSound("A"), nullptr);
    data.sounds.push_back(testing::Tone("B", 100, 0.01));
    EXPECT_EQ(data.GetSound("B"), nullptr);  // cached until rebuilt
    data.GenerateEnum();
    EXPECT_NE(data.GetSound("B"), nullptr);
}

TEST(GameSoundDataTest, ClearDuplicateKeepsTheFirstOfEachClipInOrder) {
    GameSoundData data;
    auto a = testing::Tone("A", 100, 0.01), b = testing::Tone("B", 100, 0.01);
    data.sounds = {a, b, a, b, a};
    engine::LogCapture log;
    data.ClearDuplicate();
    // Compares the clips by pointer: from a, b, a, b, a the first a and the first b remain.
    EXPECT_EQ(data.sounds, (std::vector<GameSoundData::Clip>{a, b}));
    EXPECT_TRUE(log.Contains("Clean any duplicate audioclips"));
}

}  // namespace
}  // namespace presentation::sound

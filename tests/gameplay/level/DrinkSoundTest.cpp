/*
 * Checks when the drinking sound starts and stops as the device is tilted. The parameterised test
 * launches a level, may pour some liquid, holds one acceleration for a set time and notes whether
 * the sound played at any moment. The second test starts the sound and then turns the device
 * upright to follow the counter back down.
 */
#include <gtest/gtest.h>

#include "tests/gameplay/level/LevelTestSupport.h"

namespace gameplay::leveltest {
namespace {

// One way of holding the device and whether it should start the sound; `seconds` is how long the
// acceleration is held.
struct TiltCase {
    const char* name;
    engine::Vector3 acceleration;
    float seconds;
    bool drinkingPoint;  // liquid is being consumed all along
    bool poured;
    bool canDrink;
    bool plays;
};

class DrinkSoundTest : public LevelTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(DrinkSoundTest, TheDrinkingSoundStartsOnlyAfterTheTiltHasLastedLongEnough) {
    const TiltCase& c = GetParam();
    Launch(Recipe({&cola}));
    // The valves react only once the one second wait after launch is over, so a press before this
    // would pour nothing.
    rt.advance(1.1);
    spawners[0]->LifeTime = 0;  // the liquid stays while the device is tilted
    if (c.poured) {
        Press(Valve(0));
        Release(Valve(0));
    }
    manager->canDrink = c.canDrink;
    input->SetAcceleration(c.acceleration);
    double end = rt.time() + c.seconds;
    bool played = false;
    while (rt.time() < end) {
        // Repeated before each frame, since one check keeps the drinking window open for just half
        // a second.
        if (c.drinkingPoint) manager->CheckGlassEmpty();
        rt.frame();
        // Latched, so a sound that starts and ends again within the loop still counts as played.
        played = played || sound->water->isPlayDrinkWater;
    }
    EXPECT_EQ(played, c.plays);
}

// The delay is 1 s, so 0.95 s upside down stays silent and 1.1 s does not. A sideways tilt counts
// only while liquid is being consumed.
INSTANTIATE_TEST_SUITE_P(
    Tilts, DrinkSoundTest,
    ::testing::Values(
        TiltCase{"UpsideDownJustUnderASecond", {0, 1, 0}, 0.95f, false, true, true, false},
        TiltCase{"UpsideDownOverASecond", {0, 1, 0}, 1.1f, false, true, true, true},
        TiltCase{"UprightNever", {0, -1, 0}, 3, false, true, true, false},
        TiltCase{"NothingPoured", {0, 1, 0}, 2, false, false, true, false},
        TiltCase{"NotAllowedToDrink", {0, 1, 0}, 2, false, true, false, false},
        TiltCase{"SidewaysAlone", {1, -0.2f, 0}, 2, false, true, true, false},
        TiltCase{"SidewaysWhileDrinking", {1, -0.2f, 0}, 1.1f, true, true, true, true},
        TiltCase{"NoReading", {0, 0, 0}, 2, false, true, true, false}),
    [](const auto& tilt) { return std::string(tilt.param.name); });

TEST_F(LevelTest, TheDrinkingSoundStopsWhenTheDeviceIsTurnedBack) {
    Launch(Recipe({&cola}));
    rt.advance(1.1);
    Press(Valve(0));
    Release(Valve(0));
    input->SetAcceleration({0, 1, 0});
    // The counter is at its cap of 1.1 by now. After 1.0 s upright about 0.1 is left and the sound
    // goes on; 0.2 s more takes it below 0 and the fade-out starts.
    rt.advance(1.2);
    ASSERT_TRUE(sound->water->isPlayDrinkWater);
    // The counter is capped 0.1 s above the delay: it takes 1.1 s upright to go below 0.
    input->SetAcceleration({0, -1, 0});
    rt.advance(1.0);
    EXPECT_TRUE(sound->water->isPlayDrinkWater);
    EXPECT_FALSE(sound->water->isFadeOutDrinkWater);
    rt.advance(0.2);
    EXPECT_TRUE(sound->water->isFadeOutDrinkWater);
    rt.advance(0.4);
    EXPECT_FALSE(sound->water->isPlayDrinkWater);
    // The counter also has a floor: the further 0.4 s upright must not push it below -0.1, or the
    // next tilt would need longer to reach the delay.
    EXPECT_GE(manager->delayPlayDrinkSoundTimeCounter, -0.1f);
}

}  // namespace
}  // namespace gameplay::leveltest

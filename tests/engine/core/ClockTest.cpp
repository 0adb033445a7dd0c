/*
 * Checks how frame lengths turn into scaled game time, unscaled time and fixed physics steps, and
 * how a settable wall clock turns UTC plus a zone offset into dates. The time tests drive a
 * TestRuntime frame by frame and read the static Time values, so each builds its runtime first.
 * The last test takes colours to HSV and back.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/math/Color.h"
#include "engine/testing/TestRuntime.h"

namespace {

using namespace engine;
using engine::testing::TestRuntime;

TEST(ClockTest, PhysicsStepsFollowTheAccumulatorOfGameTime) {
    TestRuntime rt;
    int steps = 0;
    struct Counter : Component {
        int* steps = nullptr;
        void FixedUpdate() override { ++*steps; }
    };
    rt.Create("c").AddComponent<Counter>()->steps = &steps;
    rt.frame(0);  // Start
    // One second of game time holds 50 fixed steps of 0.02 s although it passes in 60 frames; at
    // scale 0.5 the next second adds only 25.
    rt.advance(1.0, 1.0 / 60.0);
    EXPECT_EQ(steps, 50);
    Time::SetTimeScale(0.5f);
    rt.advance(1.0, 1.0 / 60.0);
    EXPECT_EQ(steps, 75);
    Time::SetTimeScale(0);
    rt.advance(1.0);
    EXPECT_EQ(steps, 75) << "time scale 0 stops physics";
    EXPECT_EQ(Time::frameCount(), 1 + 60 * 3);
    EXPECT_NEAR(Time::unscaledTime(), 3.0f, 1e-3);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-3);
}

TEST(ClockTest, LongFramesAreCutSoPhysicsCannotSpiral) {
    TestRuntime rt;
    rt.frame(5.0);
    // Game time takes only 1/3 s from the 5 s frame, while unscaled time keeps all of it.
    EXPECT_NEAR(Time::time(), 1.0f / 3.0f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 5.0f, 1e-4);
}

TEST(WallClockTest, LocalTimeUsesTheZoneOffsetAndDatesRollOver) {
    ManualWallClock clock;
    clock.SetUtc(2026, 12, 31, 23, 30);
    clock.SetZone(3600, "CET");
    EXPECT_EQ(clock.TodayUtc().ToString(), "2026-12-31");
    // 23:30 UTC plus 3600 s is 00:30 on the next day, here also the next year.
    EXPECT_EQ(clock.TodayLocal().ToString(), "2027-01-01");
    EXPECT_EQ(clock.LocalSecondsSince1970() - clock.UtcSeconds(), 3600);
    clock.SetZone(-5 * 3600, "EST");
    EXPECT_EQ(clock.TodayLocal().ToString(), "2026-12-31");
    // From 2026-12-31, 31 days reach January 31, 28 more reach February 28, and the 60th is March
    // 1.
    clock.AdvanceDays(60);
    EXPECT_EQ(clock.TodayUtc(), (Date{2027, 3, 1}));
    for (int64_t d : {-1, 0, 59, 365 * 30 + 7, 20000}) {
        EXPECT_EQ(Date::FromDaysSinceEpoch(d).DaysSinceEpoch(), d);
    }
}

TEST(WallClockTest, TestRuntimeInstallsAControllableClock) {
    TestRuntime rt;
    rt.wallClock().SetUtc(2025, 2, 28, 12);
    EXPECT_EQ(WallClock::Current().TodayUtc(), (Date{2025, 2, 28}));
}

TEST(ColorTest, HsvRoundTripsIncludingHighDynamicRange) {
    struct Case {
        Color c;
        float h, s, v;
    };
    // For {2, 1, 0} the value is the largest channel, 2, and the hue is (1 - 0) / 2 / 6 = 1/12.
    // Grey has no hue, so 0 is expected.
    for (const Case& k : {Case{{1, 0, 0}, 0, 1, 1}, Case{{0, 1, 0}, 1.0f / 3, 1, 1},
                          Case{{0.5f, 0.5f, 1}, 2.0f / 3, 0.5f, 1},
                          Case{{2, 1, 0}, 1.0f / 12, 1, 2}, Case{{0.2f, 0.2f, 0.2f}, 0, 0, 0.2f}}) {
        float h, s, v;
        Color::RGBToHSV(k.c, h, s, v);
        EXPECT_NEAR(h, k.h, 1e-4);
        EXPECT_NEAR(s, k.s, 1e-4);
        EXPECT_NEAR(v, k.v, 1e-4);
        Color back = Color::HSVToRGB(h, s, v, true);
        EXPECT_NEAR(back.r, k.c.r, 1e-4);
        EXPECT_NEAR(back.g, k.c.g, 1e-4);
        EXPECT_NEAR(back.b, k.c.b, 1e-4);
    }
    Color clamped = Color::HSVToRGB(0, 1, 2, false);
    EXPECT_FLOAT_EQ(clamped.r, 1.0f);
}

}  // namespace

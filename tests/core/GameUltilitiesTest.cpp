/*
 * Checks duration texts, time stamps and the search for a component up the hierarchy. The wall
 * clock is set by hand in the runtime, so the current stamp can be compared exactly under
 * different time zones.
 */
#include "core/GameUltilities.h"

#include <gtest/gtest.h>

#include "engine/testing/TestRuntime.h"

namespace core {
namespace {

TEST(GameUltilitiesTest, DurationTextsPickTheirFormatByMagnitude) {
    engine::testing::TestRuntime runtime;
    // The cases sit on both sides of each change of format: hours appear from 3600 and a day count
    // from 86400. 90061 is 86400 + 3600 + 60 + 1, hence "1d, 01:01:01".
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},
        {59, "00:59"},
        {3599, "59:59"},
        {3600, "01:00:00"},
        {86399, "23:59:59"},
        {86400, "1d, 00:00:00"},
        {90061, "1d, 01:01:01"},
        {2 * 86400, "2d, 00:00:00"},
        {12 * 86400 + 5, "12d, 00:00:05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUltilities::Instance().GetTextTime(c.seconds), c.text) << c.seconds;
    }
}

TEST(GameUltilitiesTest, CurrentStampIsLocalWallClockTime) {
    engine::testing::TestRuntime runtime;
    runtime.wallClock().SetUtc(2026, 3, 1, 12, 0, 0);
    // Built from the same date as the clock, so the zone offset is the whole difference: +25200
    // for seven hours ahead and -18000 for five behind.
    const int utc = GameUltilities::Instance().GetTimeStamp({2026, 3, 1, 12, 0, 0});
    EXPECT_EQ(GameUltilities::Instance().GetCurrentTimeStamp(), utc);
    runtime.wallClock().SetZone(7 * 3600, "Asia/Bangkok");
    EXPECT_EQ(GameUltilities::Instance().GetCurrentTimeStamp(), utc + 7 * 3600);
    runtime.wallClock().SetZone(-5 * 3600, "America/New_York");
    EXPECT_EQ(GameUltilities::Instance().GetCurrentTimeStamp(), utc - 5 * 3600);
}

TEST(GameUltilitiesTest, TimeStampCountsFromTheEpochWithoutZone) {
    engine::testing::TestRuntime runtime;
    EXPECT_EQ(GameUltilities::Instance().GetTimeStamp({1970, 1, 1, 0, 0, 0}), 0);
    // One full day plus 3661 seconds makes 90061.
    EXPECT_EQ(GameUltilities::Instance().GetTimeStamp({1970, 1, 2, 1, 1, 1}), 90061);
    EXPECT_EQ(GameUltilities::Instance().GetTimeStamp({2000, 1, 1, 0, 0, 0}), 946684800);
    // Times before the epoch count backwards, so one second earlier is -1.
    EXPECT_EQ(GameUltilities::Instance().GetTimeStamp({1969, 12, 31, 23, 59, 59}), -1);
}

struct Marker : engine::Component {};

TEST(GameUltilitiesTest, ComponentOnParentSearchesUpToTheRoot) {
    engine::testing::TestRuntime runtime;
    auto& root = runtime.Create("root");
    auto& middle = engine::GameObject::Create("middle", root);
    auto& leaf = engine::GameObject::Create("leaf", middle);
    EXPECT_EQ(GameUltilities::Instance().GetComponentOnParent<Marker>(&leaf), nullptr);
    auto marker = root.AddComponent<Marker>();
    EXPECT_EQ(GameUltilities::Instance().GetComponentOnParent<Marker>(&leaf), marker.Get());
    auto near = leaf.AddComponent<Marker>();
    // The search begins at the object itself, so the leaf's own marker wins over the one on the
    // root.
    EXPECT_EQ(GameUltilities::Instance().GetComponentOnParent<Marker>(&leaf), near.Get());
}

}  // namespace
}  // namespace core

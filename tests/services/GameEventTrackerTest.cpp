// ctest-label: threads
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/settings/Settings.h"
#include "services/GameEventTracker.h"
#include "tests/services/AnalyticsFixture.h"

namespace {

using services::GameEventTracker;

// Covers the tracker's two kinds of events. First-time events are guarded by a mark in the
// settings, which the query functions and the log functions share. Level events arrive over the
// event bus, so Init has to register the listeners before anything is triggered.
class GameEventTrackerTest : public ::testing::Test, public vendor_test::AnalyticsFixture {};

TEST_F(GameEventTrackerTest, FirstTimeEventsAreSentOnceAndTheirMarkIsStored) {
    struct Case {
        const char* key;
        bool (*isFirst)();
        void (*log)();
        const char* event;
    };
    const Case cases[] = {
        {"is_played_game_before", &GameEventTracker::IsFirstTimeInGame,
         &GameEventTracker::LogFirstTimeInGame, "first_time_play_game"},
        {"is_on_home_scene_before", &GameEventTracker::IsFirstTimeOnHomeScene,
         &GameEventTracker::LogFirstTimeOnHomeScene, "first_time_on_home_scene"},
    };
    for (const Case& c : cases) {
        platform::AnalyticsService::Get().Clear();
        EXPECT_TRUE(c.isFirst()) << c.key;
        c.log();
        // The second call finds the mark left by the first and sends nothing, so a single name is
        // expected.
        c.log();
        EXPECT_EQ(Names(), std::vector<std::string>{c.event});
        EXPECT_EQ(engine::Settings::GetInt(c.key, 0), 1);
        EXPECT_FALSE(c.isFirst()) << c.key;
    }
}

TEST_F(GameEventTrackerTest, LevelEventsOnTheBusBecomeTwoDigitEventsAcrossSceneLoads) {
    GameEventTracker::Init();
    // Unloading a scene between registration and trigger shows that the tracker's listeners
    // survive it.
    core::EventManager::Instance().SceneUnLoaded();  // persistent listeners stay
    services::EventsNeedToTrack::OnStartLevel start;
    start.LevelNumber = 4;
    services::EventsNeedToTrack::OnFinishLevel finish;
    finish.LevelNumber = 12;
    core::EventManager::Instance().TriggerEvent(start);
    core::EventManager::Instance().TriggerEvent(finish);
    // Level 4 is padded to 04, while 12 already has two digits.
    EXPECT_EQ(Names(), (std::vector<std::string>{"start_level_04", "finish_level_12"}));
}

}  // namespace

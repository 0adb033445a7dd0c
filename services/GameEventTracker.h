#pragma once

#include "services/EventsNeedToTrack.h"

namespace services {

/// First-time and per-level events over the event bus. The two first-time marks are stored
/// once and never cleared.
class GameEventTracker {
public:
    static constexpr const char* PlayedGameBeforeKey = "is_played_game_before";
    static constexpr const char* OnHomeSceneBeforeKey = "is_on_home_scene_before";

    /// Start-up hook before the splash screen: the level listeners, kept across scene loads.
    static void Init();

    static void OnStartLevel(const EventsNeedToTrack::OnStartLevel& eventparam);
    static void OnFinishLevel(const EventsNeedToTrack::OnFinishLevel& eventparam);
    static void OnFirstTimeGoHome(const EventsNeedToTrack::OnFirstTimeGoHome&) {}
    static void OnFirstTimeInGame(const EventsNeedToTrack::OnFirstTimeInGame&) {}

    static bool IsFirstTimeInGame();
    static bool IsFirstTimeOnHomeScene();
    static void LogFirstTimeInGame();
    static void LogFirstTimeOnHomeScene();
};

}  // namespace services

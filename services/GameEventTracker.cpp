/*
 * Sends level and first-time events through the analytics controller. Init subscribes the level
 * handlers to the event bus, and from then on each published start or finish becomes one event.
 * The first-time methods are called directly and use a stored settings key as their once-only
 * mark. Without a controller, nothing is logged.
 */
#include "services/GameEventTracker.h"

#include <string>

#include "core/EventManager.h"
#include "engine/settings/Settings.h"
#include "services/GameAnalyticsController.h"

namespace services {

namespace {

void Log(const std::string& name) {
    if (auto* analytics = GameAnalyticsController::Instance()) analytics->LogEvent(name);
}

}  // namespace

void GameEventTracker::Init() {
    auto& bus = core::EventManager::Instance();
    // The handlers are static functions, so the subscriptions depend on no object's lifetime.
    bus.AddListener(core::EventDelegate<EventsNeedToTrack::OnFinishLevel>(&OnFinishLevel), true);
    bus.AddListener(core::EventDelegate<EventsNeedToTrack::OnStartLevel>(&OnStartLevel), true);
}

void GameEventTracker::OnStartLevel(const EventsNeedToTrack::OnStartLevel& eventparam) {
    Log("start_level_" + GameAnalyticsController::TwoDigits(eventparam.LevelNumber));
}

void GameEventTracker::OnFinishLevel(const EventsNeedToTrack::OnFinishLevel& eventparam) {
    Log("finish_level_" + GameAnalyticsController::TwoDigits(eventparam.LevelNumber));
}

bool GameEventTracker::IsFirstTimeInGame() {
    // The presence of the key is the mark; the stored 1 is not looked at.
    return !engine::Settings::HasKey(PlayedGameBeforeKey);
}

bool GameEventTracker::IsFirstTimeOnHomeScene() {
    return !engine::Settings::HasKey(OnHomeSceneBeforeKey);
}

void GameEventTracker::LogFirstTimeInGame() {
    if (!IsFirstTimeInGame()) return;
    Log("first_time_play_game");
    engine::Settings::SetInt(PlayedGameBeforeKey, 1);
}

void GameEventTracker::LogFirstTimeOnHomeScene() {
    if (!IsFirstTimeOnHomeScene()) return;
    Log("first_time_on_home_scene");
    engine::Settings::SetInt(OnHomeSceneBeforeKey, 1);
}

}  // namespace services

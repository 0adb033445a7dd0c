#include "gameplay/SaveManager.h"

#include "engine/settings/Settings.h"

namespace gameplay {

int SaveManager::GetPlayTimes() {
    return engine::Settings::GetInt("play_times", 0);
}

void SaveManager::IncreasePlayTimes() {
    engine::Settings::SetInt("play_times", GetPlayTimes() + 1);
}

}  // namespace gameplay

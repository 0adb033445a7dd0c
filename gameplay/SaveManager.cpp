#include "gameplay/SaveManager.h"

#include <limits>

#include "engine/settings/Settings.h"

namespace gameplay {

int SaveManager::GetPlayTimes() {
    return engine::Settings::GetInt("play_times", 0);
}

void SaveManager::IncreasePlayTimes() {
    // Stays at the largest count instead of wrapping to a negative one.
    int times = GetPlayTimes();
    if (times < std::numeric_limits<int>::max()) engine::Settings::SetInt("play_times", times + 1);
}

}  // namespace gameplay

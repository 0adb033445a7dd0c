/*
 * Runs ModeTaskUnit's start when the game manager lists valve buttons, and EnableWaterValveTask's
 * when the list is empty or no manager exists.
 */
#include "content/level/RecipePourTask.h"

#include "gameplay/level/GameManager.h"

namespace content::level {

void RecipePourTask::StartTask() {
    const gameplay::GameManager* game = gameplay::GameManager::instance();
    if (game != nullptr && !game->ButtonValveWaters.empty()) {
        gameplay::ModeTaskUnit::StartTask();
        return;
    }
    gameplay::EnableWaterValveTask::StartTask();
}

}  // namespace content::level

/*
 * Opens the valve when the task starts and lets a button press end it. Both ways of finishing go
 * through CompleteTask, which also stops the water. A missing GameManager is logged at the start
 * and passed over at the end.
 */
#include "gameplay/tasks/EnableWaterValveTask.h"

#include "engine/core/Log.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/tasks/TaskButtons.h"

namespace gameplay {

void EnableWaterValveTask::PostStart() {
    OnPress(CompleteButton, *this, &EnableWaterValveTask::OnClickCompleteButton);
}

void EnableWaterValveTask::StartTask() {
    ModeTaskUnit::StartTask();
    if (GameManager* game = GameManager::instance()) {
        // Valves are chosen by index, and the single valve is index 0.
        game->SetWaterEnable(0);
    } else {
        engine::Log::Error("EnableWaterValveTask: no GameManager in the scene; no valve enabled");
    }
}

void EnableWaterValveTask::CompleteTask() {
    ModeTaskUnit::CompleteTask();
    if (GameManager* game = GameManager::instance()) game->StopSpawnWater(-1);
}

void EnableWaterValveTask::OnClickCompleteButton() {
    RequestNextTaskInterstitial();
    CompleteTask();
}

}  // namespace gameplay

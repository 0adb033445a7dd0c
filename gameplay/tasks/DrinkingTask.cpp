/*
 * Keeps drinking locked until the task starts, then waits for the event that ends it. Start closes
 * the GameManager's canDrink flag and switches the tilt object off; StartTask undoes both. The
 * event then completes the task, while the reset button reloads the current scene at any time.
 */
#include "gameplay/tasks/DrinkingTask.h"

#include "ads/GameServicesController.h"
#include "core/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/props/Rotate.h"
#include "gameplay/tasks/TaskButtons.h"

namespace gameplay {

void DrinkingTask::Start() {
    OnPress(ResetButton, *this, &DrinkingTask::OnClickReset);
    core::EventManager::Instance().AddListener<GameEvents::OnDrinkAllEvent>(
        core::EventDelegate<GameEvents::OnDrinkAllEvent>(this, &DrinkingTask::OnDrinkAll),
        OnSceneObjectDestroy);
    if (GravityRotate) {
        GravityRotate->gameObject().SetActive(false);
        // Switching the tilt object off does not itself restore gravity, so a plain downward pull
        // is set for the wait.
        engine::Physics2D::SetGravity({0, -9.8f});
    }
    if (GameManager* game = GameManager::instance()) {
        game->canDrink = false;
    } else {
        engine::Log::Error("DrinkingTask: no GameManager in the scene");
    }
}

void DrinkingTask::StartTask() {
    ModeTaskUnit::StartTask();
    if (GameManager* game = GameManager::instance()) game->canDrink = true;
    if (GravityRotate) GravityRotate->gameObject().SetActive(true);
}

void DrinkingTask::OnDrinkAll(const GameEvents::OnDrinkAllEvent& /*event*/) {
    // An event that comes while the task cannot complete is dropped, not remembered for later.
    if (CanComplete) CompleteTask();
}

void DrinkingTask::OnClickReset() {
    if (auto* ads = ads::GameServicesController::Instance()) {
        ads->ShowInterstitial("click_reset_mode_buffet");
    }
    // Reloading by the active scene's own index lets the task serve any scene. The load does not
    // depend on the advert service being there.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

}  // namespace gameplay

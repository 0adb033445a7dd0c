/*
 * Offers a fixed set of toppings as buttons and completes on a button press. Unlike a catalogue
 * list, the set belongs to the task itself. Item presses arrive as broadcast events, and this task
 * only uses them to show the complete button.
 */
#include "gameplay/tasks/SelectToppingTask.h"

#include "core/EventManager.h"
#include "engine/core/Log.h"
#include "gameplay/GameEvents.h"
#include "gameplay/tasks/TaskButtons.h"
#include "gameplay/ui/UIManager.h"

namespace gameplay {

void SelectToppingTask::PostStart() {
    OnPress(CompleteButton, *this, &SelectToppingTask::OnClickCompleteButton);
    core::EventManager::Instance().AddListener<OnClickIngredientEvent>(
        core::EventDelegate<OnClickIngredientEvent>(this, &SelectToppingTask::OnClickIngredient),
        OnSceneObjectDestroy);
}

void SelectToppingTask::StartTask() {
    ModeTaskUnit::StartTask();
    // The task's own buttons are built in both modes; UseGridList only decides whether the shared
    // list is toggled too.
    SpawnItemButtons(IngredientButton, ToppingParent, ToppingIngredients);
    if (UseGridList) return;
    if (UIManager* ui = UIManager::Instance()) {
        ui->ToggleComponentList();
    } else {
        engine::Log::Error("SelectToppingTask: no UIManager in the scene; topping list not shown");
    }
}

void SelectToppingTask::OnClickIngredient(const OnClickIngredientEvent& /*click*/) {
    // The item is not looked at, so a press of any kind counts while the task can complete.
    if (CanComplete && CompleteButton) CompleteButton->gameObject().SetActive(true);
}

void SelectToppingTask::OnClickCompleteButton() {
    RequestNextTaskInterstitial();
    CompleteTask();
}

}  // namespace gameplay

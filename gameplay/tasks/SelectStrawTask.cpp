/*
 * Offers the catalogue's straws as buttons and places the pressed one in the drink. Item presses
 * arrive as broadcast events, get filtered, and then both reveal the complete button and replace
 * the straw. The player may press again to swap straws until the complete button is used.
 */
#include "gameplay/tasks/SelectStrawTask.h"

#include "core/EventManager.h"
#include "engine/core/Log.h"
#include "gameplay/GameEvents.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/tasks/TaskButtons.h"
#include "gameplay/ui/UIManager.h"

namespace gameplay {

void SelectStrawTask::PostStart() {
    OnPress(CompleteButton, *this, &SelectStrawTask::OnClickCompleteButton);
    if (CompleteButton) CompleteButton->gameObject().SetActive(false);
    core::EventManager::Instance().AddListener<OnClickIngredientEvent>(
        core::EventDelegate<OnClickIngredientEvent>(this, &SelectStrawTask::OnClickIngredient),
        OnSceneObjectDestroy);
}

void SelectStrawTask::StartTask() {
    ModeTaskUnit::StartTask();
    SpawnItemButtons(IngredientButton, StrawParent,
                     CatalogueList(&ManagerGameDontDestroy::StrawList, "SelectStrawTask"));
}

void SelectStrawTask::OnClickIngredient(const OnClickIngredientEvent& click) {
    Ingredient* item = click.IngredientSelect.Get();
    // The event carries items from other lists too, so the type is checked as well as the task's
    // turn. The null test must come before the type is read.
    if (!CanComplete || item == nullptr || item->IngredientType != IngredientType::Straw) return;
    if (CompleteButton) CompleteButton->gameObject().SetActive(true);
    SpawnStraw(*item);
}

void SelectStrawTask::SpawnStraw(Ingredient& straw) {
    // Removal comes first: done after SpawnComponent, it would take the new straw away as well.
    if (GameManager* game = GameManager::instance()) game->RemoveAllStraw();
    if (UIManager* ui = UIManager::Instance()) {
        ui->SpawnComponent(straw);
    } else {
        engine::Log::Error("SelectStrawTask: no UIManager in the scene; straw not placed");
    }
}

void SelectStrawTask::OnClickCompleteButton() {
    RequestNextTaskInterstitial();
    CompleteTask();
}

}  // namespace gameplay

/*
 * Offers the catalogue's glasses as buttons and lets the player move on after a press. PostStart
 * wires the events and hides the complete button, StartTask builds the item buttons, and a press
 * on one comes back as a broadcast event.
 */
#include "gameplay/tasks/SelectGlassCupTask.h"

#include "core/EventManager.h"
#include "gameplay/GameEvents.h"
#include "gameplay/tasks/TaskButtons.h"

namespace gameplay {

void SelectGlassCupTask::PostStart() {
    OnPress(CompleteButton, *this, &SelectGlassCupTask::OnClickCompleteButton);
    if (CompleteButton) CompleteButton->gameObject().SetActive(false);
    core::EventManager::Instance().AddListener<OnClickIngredientEvent>(
        core::EventDelegate<OnClickIngredientEvent>(this, &SelectGlassCupTask::OnClickIngredient),
        OnSceneObjectDestroy);
}

void SelectGlassCupTask::StartTask() {
    ModeTaskUnit::StartTask();
    SpawnItemButtons(IngredientButton, GlassCupParent,
                     CatalogueList(&ManagerGameDontDestroy::glassList, "SelectGlassCupTask"));
}

// The event reaches this listener whichever list was pressed, so CanComplete keeps presses made
// outside this task's turn from showing the button.
void SelectGlassCupTask::OnClickIngredient(const OnClickIngredientEvent& /*click*/) {
    // Any item counts: the glass itself is placed by the interface.
    if (CanComplete && CompleteButton) CompleteButton->gameObject().SetActive(true);
}

void SelectGlassCupTask::OnClickCompleteButton() {
    RequestNextTaskInterstitial();
    CompleteTask();
}

}  // namespace gameplay

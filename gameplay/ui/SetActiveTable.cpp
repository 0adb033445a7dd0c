/*
 * Listens for ingredient clicks and switches one table object off or on according to the kind of
 * glass that was clicked.
 */
#include "gameplay/ui/SetActiveTable.h"

#include "core/EventManager.h"
#include "engine/core/GameObject.h"
#include "gameplay/GameEvents.h"

namespace gameplay {

void SetActiveTable::Start() {
    core::EventManager::Instance().AddListener<OnClickIngredientEvent>(
        core::EventDelegate<OnClickIngredientEvent>(this, &SetActiveTable::OnClickIngredient),
        OnSceneObjectDestroy);
}

// Ingredients of other kinds match neither branch, so clicking a topping leaves the table as it
// was.
void SetActiveTable::OnClickIngredient(const OnClickIngredientEvent& click) {
    if (!click.IngredientSelect || !Table) return;
    if (click.IngredientSelect->IngredientType == IngredientType::GlassFullScreen) {
        Table->SetActive(false);
    } else if (click.IngredientSelect->IngredientType == IngredientType::Glass) {
        Table->SetActive(true);
    }
}

}  // namespace gameplay

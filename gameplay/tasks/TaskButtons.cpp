/*
 * Common steps for tasks that show a list of items and a complete button. A task fetches a list
 * from the catalogue or supplies its own, and each item in it becomes a button copied from a
 * template.
 */
#include "gameplay/tasks/TaskButtons.h"

#include <string>

#include "ads/GameServicesController.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ui/IngredientButton.h"

namespace gameplay {

void SpawnItemButtons(const engine::Ref<IngredientButton>& button,
                      const engine::Ref<engine::RectTransform>& parent,
                      const std::vector<engine::Ref<Ingredient>>& items) {
    if (!button || !parent) {
        engine::Log::Error("Task: an item list without its button template or container");
        return;
    }
    for (const auto& item : items) {
        // Empty entries and failed copies are skipped one by one, so the rest of the list still
        // appears.
        if (!item) continue;
        auto copy = engine::Instantiate(*button, &parent->transform());
        if (!copy) continue;
        // The template may be kept inactive in the scene, so the copy is switched on explicitly.
        copy->gameObject().SetActive(true);
        copy->Init(*item);
    }
}

void RequestNextTaskInterstitial() {
    if (auto* ads = ads::GameServicesController::Instance()) {
        ads->ShowInterstitial("click_button_next_task");
    }
}

// The pointer to member picks the list: &ManagerGameDontDestroy::glassList yields the glasses. The
// caller gets its own vector, though its references still lead to the catalogue's items.
std::vector<engine::Ref<Ingredient>> CatalogueList(
    std::vector<engine::Ref<Ingredient>> ManagerGameDontDestroy::*list, std::string_view task) {
    auto* catalogue = ManagerGameDontDestroy::Instance();
    if (catalogue == nullptr) {
        engine::Log::Error(std::string(task) + ": no catalogue in the scene; no item buttons");
        return {};
    }
    return catalogue->*list;
}

}  // namespace gameplay

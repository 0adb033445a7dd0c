/*
 * Turns a press on a recipe button into a level: the recipe is stored in ManagerGameDontDestroy,
 * then the gameplay scene is loaded.
 */
#include "gameplay/home/RecipeUiItem.h"

#include "ads/GameServicesController.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "gameplay/ManagerGameDontDestroy.h"

namespace gameplay::home {

void RecipeUiItem::Start() {
    auto* button = GetComponent<engine::Button>();
    if (button == nullptr) {
        engine::Log::Warning("RecipeUiItem on '" + gameObject().name + "' has no button");
        return;
    }
    // The handler holds a Ref instead of a raw this, so a click after the item is gone does
    // nothing.
    engine::Ref<RecipeUiItem> self(*this);
    button->onClick += [self] {
        if (self) self->OnClick();
    };
}

void RecipeUiItem::OnClick() {
    if (auto* ads = ads::GameServicesController::Instance()) {
        ads->ShowInterstitial("click_choose_recipe");
    }
    auto* game = ManagerGameDontDestroy::Instance();
    if (game == nullptr) {
        engine::Log::Error("RecipeUiItem: no ManagerGameDontDestroy to play the recipe with");
        return;
    }
    // Must be set before the load, since GameManager::SetupRoutine reads it in the new scene.
    game->SelectedDrinkRecipe = DrinkRecipe;
    game->LoadToSceneGamePlay();
}

}  // namespace gameplay::home

/*
 * Holds the start-up steps shared by MenuNormalMode and MenuDrinkMode; each passes its own hide
 * function, which the click handler keeps by value. The ad controller and the button are both
 * optional.
 */
#include "gameplay/home/RecipeMenu.h"

#include "ads/GameServicesController.h"
#include "engine/core/Log.h"

namespace gameplay::home::detail {

void StartRecipeMenu(engine::Ref<engine::Button>& backButton, void (*hide)()) {
    if (auto* ads = ads::GameServicesController::Instance()) {
        ads->ShowBanner("menu_choose_drink", false);
    }
    if (engine::Button* back = backButton.Get()) {
        back->onClick += [hide] { hide(); };
    } else {
        engine::Log::Warning("Recipe menu without a back button: only the back key closes it");
    }
}

}  // namespace gameplay::home::detail

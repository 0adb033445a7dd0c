/*
 * Hands the drink menu's back button and static Hide to the set-up shared with MenuNormalMode.
 */
#include "gameplay/home/MenuDrinkMode.h"

#include "gameplay/home/RecipeMenu.h"

namespace gameplay::home {

void MenuDrinkMode::Start() {
    detail::StartRecipeMenu(BackButton, &MenuDrinkMode::Hide);
}

}  // namespace gameplay::home

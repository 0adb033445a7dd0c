/*
 * Hands the normal menu's back button and static Hide to the set-up shared with MenuDrinkMode.
 */
#include "gameplay/home/MenuNormalMode.h"

#include "gameplay/home/RecipeMenu.h"

namespace gameplay::home {

void MenuNormalMode::Start() {
    detail::StartRecipeMenu(BackButton, &MenuNormalMode::Hide);
}

}  // namespace gameplay::home

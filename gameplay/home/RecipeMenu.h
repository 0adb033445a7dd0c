#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace gameplay::home::detail {

/// What both recipe menus do when they first become active: the banner of the recipe choice,
/// and the back button closing the menu.
void StartRecipeMenu(engine::Ref<engine::Button>& backButton, void (*hide)());

}  // namespace gameplay::home::detail

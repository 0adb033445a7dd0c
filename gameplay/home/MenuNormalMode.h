#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "presentation/menus/SimpleMenu.h"

namespace gameplay::home {

/// The recipe menu of the "normal" mode: a list of RecipeUiItem buttons.
class MenuNormalMode : public presentation::menus::SimpleMenu<MenuNormalMode> {
public:
    engine::Ref<engine::Button> BackButton;

    /// The back key closes the menu like its back button.
    void OnBackPressed() override { Hide(); }

protected:
    void Start() override;
};

}  // namespace gameplay::home

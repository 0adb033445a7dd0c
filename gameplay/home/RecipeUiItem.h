#pragma once

#include <memory>

#include "core/BaseComponent.h"
#include "gameplay/DrinkRecipe.h"

namespace gameplay::home {

/// A recipe button of a recipe menu: a press plays that recipe.
class RecipeUiItem : public core::BaseComponent {
public:
    std::shared_ptr<gameplay::DrinkRecipe> DrinkRecipe;

protected:
    void Start() override;

private:
    void OnClick();
};

}  // namespace gameplay::home

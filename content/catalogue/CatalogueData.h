#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/DrinkRecipe.h"
#include "gameplay/Ingredient.h"

namespace gameplay {
class ManagerGameDontDestroy;
}

namespace content::catalogue {

/// A preset recipe of a home-screen menu.
struct RecipeEntry {
    /// Stable, lower_snake_case.
    std::string Key;
    /// Shown on the recipe button.
    std::string Title;
    /// Emoji of the recipe button.
    std::string Icon;
    std::shared_ptr<gameplay::DrinkRecipe> Recipe;
};

/// Everything built from the data files: the items' template objects, by section in display
/// order, and the two recipe menus.
struct CatalogueData {
    std::vector<engine::Ref<gameplay::Ingredient>> Glasses;
    std::vector<engine::Ref<gameplay::Ingredient>> Toppings;
    std::vector<engine::Ref<gameplay::Ingredient>> Straws;
    std::vector<engine::Ref<gameplay::Ingredient>> Liquids;
    std::vector<engine::Ref<gameplay::Ingredient>> Custom;
    std::vector<RecipeEntry> NormalRecipes;
    std::vector<RecipeEntry> DrinkRecipes;

    /// The item with that key in any section, or null.
    gameplay::Ingredient* Find(const std::string& key) const;
    /// Hands the sections to the catalogue owner (glasses, toppings, straws, custom).
    void FillManager(gameplay::ManagerGameDontDestroy& manager) const;
};

}  // namespace content::catalogue

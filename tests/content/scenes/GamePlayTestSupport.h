#pragma once

#include <memory>
#include <string>

#include "content/catalogue/CatalogueData.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/Home.h"
#include "content/scenes/Start.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "tests/content/scenes/ShellTestSupport.h"

namespace content::testing {

/// The shell on a phone screen with the level one recipe away: `Play` loads "GamePlay" as a
/// recipe button of the home screen would.
class LevelRuntime : public ShellRuntime {
public:
    LevelRuntime() { Load(kHomeScene); }

    const catalogue::CatalogueData& Catalogue() const { return *ShellCatalogue(); }
    std::shared_ptr<gameplay::DrinkRecipe> Recipe(const std::string& key) const {
        for (const auto* menu : {&Catalogue().NormalRecipes, &Catalogue().DrinkRecipes}) {
            for (const auto& entry : *menu) {
                if (entry.Key == key) return entry.Recipe;
            }
        }
        return nullptr;
    }
    /// Loads the level with the recipe (none for an empty key) and runs its first frames.
    void Play(const std::string& recipe) {
        gameplay::ManagerGameDontDestroy::Instance()->SelectedDrinkRecipe =
            recipe.empty() ? nullptr : Recipe(recipe);
        Load(kGamePlayScene);
    }
};

}  // namespace content::testing

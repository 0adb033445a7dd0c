#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SingletonDontDestroyMono.h"
#include "engine/core/Ref.h"
#include "gameplay/DrinkRecipe.h"
#include "gameplay/Ingredient.h"
#include "presentation/SceneReference.h"

namespace gameplay {

/// Owns the catalogue, its stored unlocks, the recipe chosen for the next level and the routes
/// into the gameplay scenes. Persists across scene loads.
class ManagerGameDontDestroy : public core::SingletonDontDestroyMono<ManagerGameDontDestroy> {
public:
    std::vector<engine::Ref<Ingredient>> glassList;
    std::vector<engine::Ref<Ingredient>> ComponentList;
    std::vector<engine::Ref<Ingredient>> StrawList;
    std::vector<engine::Ref<Ingredient>> CustomList;
    /// Keys in unlock order; a key may appear twice, only membership counts.
    std::vector<std::string> unlockedIngredients;
    std::shared_ptr<DrinkRecipe> SelectedDrinkRecipe;
    presentation::SceneReference SceneNormalMode;
    presentation::SceneReference SceneBuffetMode;
    presentation::SceneReference SceneRedarMode;

    std::shared_ptr<DrinkRecipe> GetSelectDrinkRecipe() const { return SelectedDrinkRecipe; }
    void SetDrinkRecipe(std::shared_ptr<DrinkRecipe> recipe) {
        SelectedDrinkRecipe = std::move(recipe);
    }

    void LoadToSceneGamePlay();
    void LoadToSceneBuffetMode();
    void LoadToSceneRedarMode();

    void UnlockComponent(Ingredient& ingredient);
    void UnlockItems(Ingredient& ingredient) { UnlockComponent(ingredient); }

    bool IsUnlocked(const std::string& key) const;

protected:
    void PostStart() override;

private:
    void SetFirstData();
    void LoadScene(const presentation::SceneReference& scene);
    void StoreUnlocks() const;
    template <class F>
    void ForEachItem(F&& visit);
};

}  // namespace gameplay

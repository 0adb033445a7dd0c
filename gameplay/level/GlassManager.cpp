/*
 * Swaps the glass shown in the level and announces the change through two events. Awake places the
 * default glass, which GameManager::SetupRoutine may later replace with the recipe's own.
 */
#include "gameplay/level/GlassManager.h"

#include <vector>

#include "core/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "gameplay/GameEvents.h"
#include "gameplay/ManagerGameDontDestroy.h"

namespace gameplay {

void GlassManager::Awake() {
    if (!SetActiveGlassAtStart) return;
    auto* game = ManagerGameDontDestroy::Instance();
    if (game == nullptr || game->glassList.empty() || !game->glassList.front()) {
        engine::Log::Warning("GlassManager: the catalogue has no glass to start with");
        return;
    }
    SetGlass(*game->glassList.front(), true);
}

void GlassManager::SetGlass(Ingredient& ingredient, bool isUnlockByReward) {
    engine::Log::Info("Change glass: " + ingredient.Key());
    // Collected before any is destroyed, so removal cannot shift the indices being read; the new
    // copy is made afterwards and is not on the list.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < transform().childCount(); ++i) {
        children.push_back(&transform().GetChild(i).gameObject());
    }
    for (engine::GameObject* child : children) engine::Destroy(*child);
    engine::Instantiate(ingredient.gameObject(), &transform());
    core::EventManager::Instance().TriggerEvent(GameEvents::OnSelectNewGlass{});
    GameEvents::OnSelectItem selected;
    // The default glass passes true and a recipe's glass false, so listeners can tell whether to
    // hold back the interstitial.
    selected.IsDontShowInter = isUnlockByReward;
    core::EventManager::Instance().TriggerEvent(selected);
}

}  // namespace gameplay

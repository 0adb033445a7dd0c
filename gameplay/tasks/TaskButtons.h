#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "gameplay/Ingredient.h"
#include "gameplay/ManagerGameDontDestroy.h"

namespace engine {
class RectTransform;
}

namespace gameplay {

class IngredientButton;

/// Copies the button template into parent once per item, in order, each active and showing its
/// item.
void SpawnItemButtons(const engine::Ref<IngredientButton>& button,
                      const engine::Ref<engine::RectTransform>& parent,
                      const std::vector<engine::Ref<Ingredient>>& items);

/// Calls owner.method on every press of the button while the owner lives.
template <class T>
void OnPress(const engine::Ref<engine::Button>& button, T& owner, void (T::*method)()) {
    if (!button) return;
    engine::Ref<T> self(owner);
    button->onClick += [self, method] {
        if (T* task = self.Get()) (task->*method)();
    };
}

/// Every complete button asks for an interstitial before its task completes, shown or not.
void RequestNextTaskInterstitial();

/// A list of the catalogue (ManagerGameDontDestroy), or an empty one, logged for the task, when
/// the catalogue is missing.
std::vector<engine::Ref<Ingredient>> CatalogueList(
    std::vector<engine::Ref<Ingredient>> ManagerGameDontDestroy::*list, std::string_view task);

}  // namespace gameplay

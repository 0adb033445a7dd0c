/*
 * Shows a reset panel when the drink is finished, hides it when an item is selected, and starts
 * another round when its button is clicked. The reset builds a new recipe from the selected one,
 * hands it to ManagerGameDontDestroy and only then reloads the active scene.
 */
#include "gameplay/ui/ShowResetButton.h"

#include <memory>
#include <vector>

#include "ads/GameServicesController.h"
#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "gameplay/ManagerGameDontDestroy.h"

namespace gameplay {

namespace {

constexpr float kHideSeconds = 0.4f;

}  // namespace

void ShowResetButton::Start() {
    engine::Ref<ShowResetButton> self(this);
    if (ResetButton) {
        // The handler keeps a Ref and tests it, so a click that arrives after this component is
        // gone does nothing.
        ResetButton->onClick += [self] {
            if (self) self->Reset();
        };
    }
    auto& bus = core::EventManager::Instance();
    bus.AddListener<GameEvents::OnDrinkAllEvent>(
        core::EventDelegate<GameEvents::OnDrinkAllEvent>(this, &ShowResetButton::OnDrinkAll),
        OnSceneObjectDestroy);
    bus.AddListener<GameEvents::OnSelectItem>(
        core::EventDelegate<GameEvents::OnSelectItem>(this, &ShowResetButton::OnSelectItem),
        OnSceneObjectDestroy);
}

void ShowResetButton::OnDrinkAll(const GameEvents::OnDrinkAllEvent&) {
    if (ResetParent) ResetParent->SetActive(true);
}

void ShowResetButton::OnSelectItem(const GameEvents::OnSelectItem&) {
    if (ResetButtonAnim) ResetButtonAnim->Play("Hide");
    // The delayed call captures the panel, not this component, so the panel is still switched off
    // if the component goes first.
    engine::Ref<engine::GameObject> parent = ResetParent;
    engine::Tweens::DelayedCall(
        kHideSeconds,
        [parent] {
            if (parent) parent->SetActive(false);
        },
        true);
}

void ShowResetButton::Reset() {
    if (auto* ads = ads::GameServicesController::Instance()) {
        ads->ShowInterstitial("click_reset_mode_normal");
    }
    auto* game = ManagerGameDontDestroy::Instance();
    if (game != nullptr) {
        // A fresh object is filled field by field, so changing the glass below leaves the selected
        // recipe untouched.
        auto recipe = std::make_shared<DrinkRecipe>();
        if (const auto& selected = game->SelectedDrinkRecipe) {
            recipe->Toppings = selected->Toppings;
            recipe->Water = selected->Water;
            recipe->UseWater = selected->UseWater;
            recipe->Glass = selected->Glass;
        }
        std::vector<engine::Ref<Ingredient>> unlocked;
        for (const auto& glass : game->glassList) {
            if (glass && glass->IsUnlock) unlocked.push_back(glass);
        }
        // Without an unlocked glass the copied one stays. With three, the index must be 0 to 2, so
        // this relies on Range leaving out its upper bound.
        if (!unlocked.empty()) {
            int pick = engine::Random::Range(0, static_cast<int>(unlocked.size()));
            recipe->Glass = unlocked[static_cast<size_t>(pick)];
        }
        game->SetDrinkRecipe(recipe);
    }
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

}  // namespace gameplay

/*
 * Fills the item lists of a gameplay scene from ManagerGameDontDestroy and acts on clicks on their
 * items. An unlocked topping or glass goes to GameManager or its glass manager after an
 * interstitial request; a locked one goes through a rewarded advert first, whose callback unlocks
 * it and then takes the same last step. The remaining methods open and close the list panels and
 * hide or show the interface, using the isHideUI flag in GameManager as the shared state.
 */
#include "gameplay/ui/UIManager.h"

#include <vector>

#include "ads/GameServicesController.h"
#include "core/EventManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameEvents.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GlassManager.h"
#include "gameplay/ui/IngredientButton.h"

namespace gameplay {

namespace {

/// The panels' "Hide" animation has played by then.
constexpr float kPanelHideSeconds = 0.45f;

ads::GameServicesController* Ads() {
    return ads::GameServicesController::Instance();
}

// Clones the template button under the parent once per non-null item. Earlier clones are not
// removed, so a second call for the same parent lists the items twice.
void Fill(const engine::Ref<gameplay::IngredientButton>& button,
          const engine::Ref<engine::RectTransform>& parent,
          const std::vector<engine::Ref<Ingredient>>& items) {
    if (!parent || !button) return;
    for (const auto& item : items) {
        if (!item) continue;
        auto copy = engine::Instantiate(*button, &parent->transform());
        if (!copy) continue;
        // InitComponent switches the template off, so each copy is switched on here before it
        // receives its item.
        copy->gameObject().SetActive(true);
        copy->Init(*item);
    }
}

// Takes a pointer to member so that the three lists share one null check. The result points into
// the manager's own vector, not a copy, and is null without a manager, in which case the callers
// fill nothing.
const std::vector<engine::Ref<Ingredient>>* Section(
    std::vector<engine::Ref<Ingredient>> ManagerGameDontDestroy::*section) {
    auto* game = ManagerGameDontDestroy::Instance();
    return game != nullptr ? &(game->*section) : nullptr;
}

// Opening is immediate, while closing plays "Hide" and switches the object off 0.45 seconds later.
// Until then the panel still counts as active, so another toggle in that time takes the closing
// path again.
void Toggle(const engine::Ref<engine::RectTransform>& panel,
            const engine::Ref<engine::Animator>& animator) {
    if (!panel) return;
    engine::GameObject& object = panel->gameObject();
    if (!object.activeInHierarchy()) {
        object.SetActive(true);
        return;
    }
    if (animator) animator->Play("Hide");
    // The delayed call holds a Ref to the panel and tests it, since the panel may be gone when the
    // delay ends.
    engine::Ref<engine::GameObject> closing(object);
    engine::Tweens::DelayedCall(
        kPanelHideSeconds,
        [closing] {
            if (closing) closing->SetActive(false);
        },
        true);
}

}  // namespace

void UIManager::Start() {
    core::EventManager::Instance().AddListener<OnClickIngredientEvent>(
        core::EventDelegate<OnClickIngredientEvent>(this, &UIManager::OnClickIngredient),
        OnSceneObjectDestroy);
}

void UIManager::InitComponent() {
    if (IngredientButton) IngredientButton->gameObject().SetActive(false);
    InitTopping();
    InitGlass();
    InitStraw();
}

void UIManager::InitTopping() {
    if (auto* items = Section(&ManagerGameDontDestroy::ComponentList)) {
        Fill(IngredientButton, ToppingParent, *items);
    }
}

void UIManager::InitGlass() {
    if (auto* items = Section(&ManagerGameDontDestroy::glassList)) {
        Fill(IngredientButton, GlassParent, *items);
    }
}

void UIManager::InitStraw() {
    if (auto* items = Section(&ManagerGameDontDestroy::StrawList)) {
        Fill(IngredientButton, StrawParent, *items);
    }
}

void UIManager::OnClickIngredient(const OnClickIngredientEvent& click) {
    if (!click.IngredientSelect) return;
    Ingredient& item = *click.IngredientSelect;
    switch (item.IngredientType) {
        case IngredientType::Topping:
            SpawnComponent(item);
            break;
        case IngredientType::Glass:
        case IngredientType::GlassFullScreen:
            ShowGlass(item);
            break;
        default:
            break;  // straws belong to the tasks
    }
}

// A locked item leaves through the rewarded advert and skips the interstitial, so one click never
// asks for both here.
void UIManager::SpawnComponent(Ingredient& item) {
    if (!item.IsUnlock) {
        WatchRewardAndUnlockItem(item);
        return;
    }
    if (auto* ads = Ads()) ads->ShowInterstitial("click_item_ingredient");
    SpawnIngredient(item, false);
}

void UIManager::SpawnIngredient(Ingredient& item, bool isUnlockByReward) {
    if (auto* game = GameManager::instance()) game->SpawnComponent(item, isUnlockByReward);
}

void UIManager::ShowGlass(Ingredient& item) {
    if (!item.IsUnlock) {
        WatchRewardAndUnlockGrass(item);
        return;
    }
    if (auto* ads = Ads()) ads->ShowInterstitial("click_item_ingredient");
    SwitchGlass(item, false);
}

void UIManager::SwitchGlass(Ingredient& item, bool isUnlockByReward) {
    auto* game = GameManager::instance();
    if (game != nullptr && game->glassManager) game->glassManager->SetGlass(item, isUnlockByReward);
}

void UIManager::WatchRewardAndUnlockItem(Ingredient& item) {
    WatchRewardThen(item, "unlock_item_ingredient", &UIManager::SpawnIngredient);
}

void UIManager::WatchRewardAndUnlockGrass(Ingredient& item) {
    WatchRewardThen(item, "unlock_glass", &UIManager::SwitchGlass);
}

// Toppings and glasses share this path and differ only in `place` and `use`. For a locked glass
// the calls run ShowGlass, WatchRewardAndUnlockGrass, this method, then UnlockItem and SwitchGlass
// from the callback. Without an ads controller nothing happens and the item stays locked.
void UIManager::WatchRewardThen(Ingredient& item, const char* place,
                                void (UIManager::*use)(Ingredient&, bool)) {
    auto* ads = Ads();
    if (ads == nullptr) return;
    // The callback may outlive both the interface and the item, so it holds Refs and gives up if
    // either is gone.
    engine::Ref<UIManager> self(this);
    engine::Ref<Ingredient> reward(item);
    ads->ShowReward(std::function<void()>([self, reward, use] {
                        if (!self || !reward) return;
                        // The unlock comes first, so the manager has been told of it before the
                        // item is used; the `true` then marks it as unlocked by a reward.
                        self->UnlockItem(*reward);
                        ((*self).*use)(*reward, true);
                    }),
                    place);
}

void UIManager::UnlockItem(Ingredient& item) {
    if (auto* game = ManagerGameDontDestroy::Instance()) game->UnlockComponent(item);
    CloseUnlockPanel();
}

void UIManager::CloseUnlockPanel() {
    if (unlockPanel) unlockPanel->SetActive(false);
}

void UIManager::ToggleComponentList() {
    Toggle(componentList, componentListAnim);
}
void UIManager::ToggleGlassList() {
    Toggle(glassList, glassListAnim);
}
void UIManager::ToggleStrawList() {
    Toggle(strawList, strawsListAnim);
}

// The flag makes repeated calls harmless, and ShowUI undoes exactly these steps. The canvas
// group's own object stays active, as only its alpha changes.
void UIManager::OnClickHideUI() {
    auto* game = GameManager::instance();
    if (game == nullptr || game->isHideUI) return;
    game->isHideUI = true;
    if (hideBtn) hideBtn->SetActive(false);
    if (canvasGroup) canvasGroup->alpha = 0;
}

void UIManager::ShowUI() {
    auto* game = GameManager::instance();
    if (game == nullptr || !game->isHideUI) return;
    game->isHideUI = false;
    if (hideBtn) hideBtn->SetActive(true);
    if (canvasGroup) canvasGroup->alpha = 1;
}

}  // namespace gameplay

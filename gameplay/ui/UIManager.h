#pragma once

#include "core/SingletonMono.h"
#include "engine/core/Ref.h"
#include "gameplay/Ingredient.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace gameplay {

class IngredientButton;
struct OnClickIngredientEvent;

/// The interface of a gameplay scene: the item lists, rewarded unlocks, hiding and showing.
class UIManager : public core::SingletonMono<UIManager> {
public:
    engine::Ref<engine::RectTransform> componentList;
    engine::Ref<engine::RectTransform> glassList;
    engine::Ref<engine::RectTransform> strawList;
    engine::Ref<engine::Animator> componentListAnim;
    engine::Ref<engine::Animator> glassListAnim;
    engine::Ref<engine::Animator> strawsListAnim;
    /// The button that hides the interface.
    engine::Ref<engine::GameObject> hideBtn;
    /// Closed after an unlock.
    engine::Ref<engine::GameObject> unlockPanel;
    /// Its opacity hides and shows the interface.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Item button template.
    engine::Ref<gameplay::IngredientButton> IngredientButton;
    engine::Ref<engine::RectTransform> ToppingParent;
    engine::Ref<engine::RectTransform> GlassParent;
    engine::Ref<engine::RectTransform> StrawParent;

    void InitComponent();
    void InitTopping();
    void InitGlass();
    void InitStraw();

    void SpawnComponent(Ingredient& item);
    void SpawnIngredient(Ingredient& item, bool isUnlockByReward);
    void ShowGlass(Ingredient& item);
    void SwitchGlass(Ingredient& item, bool isUnlockByReward);
    void WatchRewardAndUnlockItem(Ingredient& item);
    void WatchRewardAndUnlockGrass(Ingredient& item);
    void UnlockItem(Ingredient& item);
    void CloseUnlockPanel();

    void ToggleComponentList();
    void ToggleGlassList();
    void ToggleStrawList();

    void OnClickHideUI();
    void ShowUI();

protected:
    void Start() override;

private:
    void OnClickIngredient(const OnClickIngredientEvent& click);
    /// The rewarded advert for `place`; once earned, the unlock and then `use` with the item.
    void WatchRewardThen(Ingredient& item, const char* place,
                         void (UIManager::*use)(Ingredient&, bool));
};

}  // namespace gameplay

/*
 * Shows one item as a button and turns its press into an event that carries the item. Init binds
 * the item, its picture and its badge; Start connects the press and the unlock event. The button
 * does not act on the item itself, which leaves that to the event's listeners.
 */
#include "gameplay/ui/IngredientButton.h"

#include "core/EventManager.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Emoji.h"
#include "engine/ui/Image.h"
#include "gameplay/GameEvents.h"

namespace gameplay {

namespace {

/// A registered picture of that name, else the name read as an emoji.
std::shared_ptr<const engine::UiSprite> IconSprite(const std::string& icon) {
    if (icon.empty()) return nullptr;
    // Registered pictures win, so a name that could also be read as an emoji shows the picture.
    if (auto sprite = engine::AssetRegistry::TryFind<engine::UiSprite>(icon)) return sprite;
    return engine::EmojiSprite(icon);
}

}  // namespace

void IngredientButton::Start() {
    engine::Ref<IngredientButton> self(this);
    if (Button) {
        Button->onClick += [self] {
            if (self) self->OnClick();
        };
    }
    core::EventManager::Instance().AddListener<UnlockIngredientEvent>(
        core::EventDelegate<UnlockIngredientEvent>(this, &IngredientButton::OnUnlock),
        OnSceneObjectDestroy);
}

void IngredientButton::Init(Ingredient& ingredient) {
    if (AdsIcon) AdsIcon->SetActive(!ingredient.IsUnlock);
    thisIngredient = engine::Ref<Ingredient>(ingredient);
    if (Icon) {
        Icon->sprite = IconSprite(ingredient.Icon);
        Icon->gameObject().SetActive(true);
    }
}

void IngredientButton::OnClick() {
    OnClickIngredientEvent click;
    click.IngredientSelect = thisIngredient;
    core::EventManager::Instance().TriggerEvent(click);
}

void IngredientButton::OnUnlock(const UnlockIngredientEvent& unlock) {
    // Unlock events may concern another item, or arrive before Init has bound one.
    if (!unlock.IngredientUnlock || !thisIngredient) return;
    // Keys are compared rather than references, so a separate object for the same item also clears
    // the badge.
    if (unlock.IngredientUnlock->Key() == thisIngredient->Key() && AdsIcon) {
        AdsIcon->SetActive(false);
    }
}

}  // namespace gameplay

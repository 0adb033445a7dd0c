#pragma once

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"
#include "gameplay/Ingredient.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace gameplay {

struct UnlockIngredientEvent;

/// A button of an item list; a locked item shows the advert badge.
class IngredientButton : public core::BaseComponent {
public:
    engine::Ref<Ingredient> thisIngredient;
    /// The advert badge of a locked item.
    engine::Ref<engine::GameObject> AdsIcon;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> Icon;

    void Init(Ingredient& ingredient);
    void OnClick();

protected:
    void Start() override;

private:
    void OnUnlock(const UnlockIngredientEvent& unlock);
};

}  // namespace gameplay

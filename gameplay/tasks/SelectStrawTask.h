#pragma once

#include "engine/core/Ref.h"
#include "gameplay/Ingredient.h"
#include "gameplay/ModeTaskUnit.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace gameplay {

class IngredientButton;
struct OnClickIngredientEvent;

/// The player puts a straw in the drink; only a straw's button shows the complete button.
class SelectStrawTask : public ModeTaskUnit {
public:
    engine::Ref<gameplay::IngredientButton> IngredientButton;
    engine::Ref<engine::RectTransform> StrawParent;
    engine::Ref<engine::Button> CompleteButton;

    void PostStart() override;
    void StartTask() override;
    void OnClickIngredient(const OnClickIngredientEvent& click);
    /// Replaces the placed straw; the old one goes even when the new one is then not placed
    /// (a locked straw waits for its rewarded advert).
    void SpawnStraw(Ingredient& straw);
    void OnClickCompleteButton();
};

}  // namespace gameplay

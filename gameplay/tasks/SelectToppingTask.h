#pragma once

#include <vector>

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

/// The player adds toppings offered by this task; the complete button shows once one is pressed.
class SelectToppingTask : public ModeTaskUnit {
public:
    /// In display order.
    std::vector<engine::Ref<Ingredient>> ToppingIngredients;
    engine::Ref<gameplay::IngredientButton> IngredientButton;
    engine::Ref<engine::RectTransform> ToppingParent;
    /// The toppings are shown in this task's own grid; when false the interface's shared topping
    /// list is toggled as well.
    bool UseGridList = false;
    engine::Ref<engine::Button> CompleteButton;

    void PostStart() override;
    void StartTask() override;
    void OnClickIngredient(const OnClickIngredientEvent& click);
    void OnClickCompleteButton();
};

}  // namespace gameplay

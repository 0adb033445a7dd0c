#pragma once

#include "engine/core/Ref.h"
#include "gameplay/ModeTaskUnit.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace gameplay {

class IngredientButton;
struct OnClickIngredientEvent;

/// The player picks a glass; the complete button shows once an item has been pressed.
class SelectGlassCupTask : public ModeTaskUnit {
public:
    /// Copied once per glass.
    engine::Ref<gameplay::IngredientButton> IngredientButton;
    engine::Ref<engine::RectTransform> GlassCupParent;
    engine::Ref<engine::Button> CompleteButton;

    void PostStart() override;
    void StartTask() override;
    void OnClickIngredient(const OnClickIngredientEvent& click);
    void OnClickCompleteButton();
};

}  // namespace gameplay

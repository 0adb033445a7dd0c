#pragma once

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"
#include "gameplay/GameEvents.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace gameplay {

/// Offers a new round with the same recipe in another unlocked glass once the drink is finished.
class ShowResetButton : public core::BaseComponent {
public:
    engine::Ref<engine::GameObject> ResetParent;
    engine::Ref<engine::Button> ResetButton;
    engine::Ref<engine::Animator> ResetButtonAnim;

    void Reset();

protected:
    void Start() override;

private:
    void OnDrinkAll(const GameEvents::OnDrinkAllEvent& drunk);
    void OnSelectItem(const GameEvents::OnSelectItem& selected);
};

}  // namespace gameplay

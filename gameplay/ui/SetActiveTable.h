/*
 * Declares a component that subscribes in Start and changes its table from a private click
 * handler, which does nothing without a table.
 */
#pragma once

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace gameplay {

struct OnClickIngredientEvent;

/// Hides the table behind full-screen glasses.
class SetActiveTable : public core::BaseComponent {
public:
    engine::Ref<engine::GameObject> Table;

protected:
    void Start() override;

private:
    void OnClickIngredient(const OnClickIngredientEvent& click);
};

}  // namespace gameplay

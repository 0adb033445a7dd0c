#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/Ingredient.h"

namespace gameplay {

/// A preset drink chosen on the home screen.
struct DrinkRecipe {
    engine::Ref<Ingredient> Glass;
    std::vector<engine::Ref<Ingredient>> Water;
    /// Pour the liquids by themselves when the scene starts.
    bool UseWater = false;
    std::vector<engine::Ref<Ingredient>> Toppings;
};

}  // namespace gameplay

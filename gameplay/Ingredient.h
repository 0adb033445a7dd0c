#pragma once

#include <string>

#include "engine/core/Component.h"
#include "gameplay/EffectScore.h"

namespace gameplay {

enum class IngredientType {
    Topping = 1,
    Glass = 2,
    Water = 3,
    Straw = 4,
    GlassFullScreen = 5,
};

/// A catalogue item, carried by the item's template object (a liquid: by its spawner object).
class Ingredient : public engine::Component {
public:
    gameplay::IngredientType IngredientType = gameplay::IngredientType::Topping;
    gameplay::EffectScore EffectScore;
    /// Name of the picture on the item's button (a texture or an emoji).
    std::string Icon;
    /// Live unlock state; catalogue items are shared, so everyone sees the same flag.
    bool IsUnlock = false;
    bool UnlockAtStart = false;

    /// The carrying object's name: stable forever, stored unlocks refer to it.
    const std::string& Key() const { return gameObject().name; }
};

}  // namespace gameplay

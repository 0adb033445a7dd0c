#pragma once

#include <nlohmann/json.hpp>

#include "content/catalogue/detail/Entries.h"
#include "content/templates/GlassProfile.h"
#include "content/templates/StrawTemplate.h"
#include "gameplay/Ingredient.h"

namespace content::catalogue::detail {

/// How an item's template is built: the optional fields of its catalogue entry.
struct ItemLooks {
    /// Glasses: "shape", one of the glass shapes (default "tumbler").
    templates::GlassProfile glass;
    /// Toppings: "size", the picture's width in metres.
    float toppingSize = 1.8f;
    /// Straws: "style" (striped, curly, topper, rainbow) and "color".
    templates::StrawStyle strawStyle = templates::StrawStyle::Striped;
    engine::Color strawColor{0.91f, 0.25f, 0.24f, 1};
};

inline constexpr float kMinToppingSize = 0.8f;
inline constexpr float kMaxToppingSize = 3.2f;

/// Reads the fields of `type`'s items; false (logged) for a bad value.
bool ParseItemLooks(const nlohmann::json& entry, gameplay::IngredientType type, const Place& place,
                    ItemLooks& out);

/// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(const std::string& text, engine::Color& out);

}  // namespace content::catalogue::detail

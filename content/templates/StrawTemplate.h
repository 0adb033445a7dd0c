#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace content::templates {

enum class StrawStyle {
    /// Diagonal white stripes on the straw's colour.
    Striped,
    /// Striped, with loops near the top.
    Curly,
    /// Plain, with the item's emoji sitting on top.
    Topper,
    /// Bands of every colour.
    Rainbow,
};

struct StrawLook {
    std::string key;
    std::string icon;
    StrawStyle style = StrawStyle::Striped;
    engine::Color color{0.91f, 0.25f, 0.24f, 1};
};

/// Long enough to reach from the floor of the deepest glass well past its rim.
inline constexpr float kStrawLength = 11;
inline constexpr float kStrawHalfWidth = 0.2f;
/// Degrees from upright, the top to the right.
inline constexpr float kStrawLean = 12;

/// Makes `root` a straw whose lower end is at the root's origin: the child "Straw" leans by
/// kStrawLean and carries a kinematic body with a trigger collider, so it stands wherever it is
/// put, whatever the liquid does, and never pushes the liquid apart.
void BuildStraw(engine::GameObject& root, const StrawLook& look);

}  // namespace content::templates

#pragma once

#include <string>

#include "gameplay/EffectScore.h"

namespace engine {
class GameObject;
}

namespace content::templates {

/// What a topping looks like; the default size suits the glasses' insides (6 to 8 m across).
struct ToppingLook {
    std::string key;
    /// Emoji of the picture.
    std::string icon;
    /// Width of the picture in metres.
    float size = 1.8f;
    gameplay::EffectScore effect;
};

/// Lift growth of a floating topping per second: the lift passes its limit within a second
/// under the liquid.
inline constexpr float kToppingForceAccel = 8;

/// Makes `root` a topping: a dynamic body with a round collider a little inside the picture, the
/// picture on the child "Picture", a FloatingTopping probing the liquid's layer and, when the
/// item has an effect, a ToppingVfx naming the effect's template.
void BuildTopping(engine::GameObject& root, const ToppingLook& look);

}  // namespace content::templates

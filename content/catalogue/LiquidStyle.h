#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "liquid/HydrellTypes.h"

namespace liquid {
class Hydrell_Spawner;
}

namespace content::catalogue {

/// How a liquid of the catalogue looks, carried beside its Ingredient on the liquid's template;
/// the gameplay scene copies it onto the valve's spawner.
class LiquidStyle : public engine::Component {
public:
    engine::Color Color{0, 0.44f, 1, 1};
    liquid::EnumTypes Look = liquid::EnumTypes::Regular;
    /// Particles of this liquid mix their colour with others'.
    bool Blending = false;

    /// Fill, stroke (a darker shade) and tint colours, look and blending.
    void ApplyTo(liquid::Hydrell_Spawner& spawner) const;
};

}  // namespace content::catalogue

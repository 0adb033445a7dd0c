#include "content/catalogue/LiquidStyle.h"

#include "liquid/Hydrell_Spawner.h"

namespace content::catalogue {

void LiquidStyle::ApplyTo(liquid::Hydrell_Spawner& spawner) const {
    spawner.FillColor = Color;
    spawner.TintColor = Color;
    // The outline reads as the same liquid, a shade deeper.
    spawner.StrokeColor = {Color.r * 0.75f, Color.g * 0.75f, Color.b * 0.75f, Color.a};
    spawner.HydrellType = Look;
    spawner.Blending = Blending;
}

}  // namespace content::catalogue

#pragma once

namespace content::templates {

/// Glasses, toppings and straws live on the default layer, which collides with the liquid.
inline constexpr const char* kItemLayer = "Default";
/// The liquid's particles; a floating topping probes this layer.
inline constexpr const char* kLiquidLayer = "Water";

/// Draw order of the item pictures around the liquid (drawn between the two glass layers).
inline constexpr int kGlassBackOrder = -2;
inline constexpr int kStrawOrder = -1;
inline constexpr int kToppingOrder = 2;
inline constexpr int kGlassFrontOrder = 5;
inline constexpr int kEffectOrder = 8;

}  // namespace content::templates

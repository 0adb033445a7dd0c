#pragma once

#include "content/character/Picture.h"
#include "engine/math/Color.h"

namespace content::character {

/// The figure's palette, bright on the room's soft wall.
namespace look {
inline constexpr engine::Color kSkin{1.0f, 0.83f, 0.70f, 1};
inline constexpr engine::Color kBlush{1.0f, 0.55f, 0.60f, 0.55f};
inline constexpr engine::Color kHair{0.55f, 0.30f, 0.20f, 1};
inline constexpr engine::Color kShirt{1.0f, 0.42f, 0.55f, 1};
inline constexpr engine::Color kSkirt{0.22f, 0.70f, 0.86f, 1};
inline constexpr engine::Color kShoe{0.52f, 0.33f, 0.86f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
}  // namespace look

/// Pivots: the head and torso hang from their bottom (neck, hips), arms and legs from their top.
Picture HeadPicture();
Picture TorsoPicture();
Picture ArmPicture();
Picture LegPicture();
/// Skin over an eye, hung from its top so scaling it down the eye opens.
Picture LidPicture();

}  // namespace content::character

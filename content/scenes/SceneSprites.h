#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/PixelBuffer.h"
#include "liquid/ParticleTemplate.h"

namespace engine {
struct Sprite;
}

namespace content {

/// The scenes' liquid particles: Box2D's comfortable size (the colour mixing then looks a few
/// particles wide), a drag that calms a settling pool within a second or two without slowing a
/// stream, and a picture in the default template's proportion to the collider.
inline constexpr float kParticleColliderRadius = 0.43f;
inline constexpr float kParticleLinearDrag = 0.3f;
inline constexpr float kParticleDotWorldSize =
    liquid::kPicturePerDiameter * 2 * kParticleColliderRadius;

/// Registers (once) a liquid particle template named `name`: the liquid's default particle
/// with a round picture `pictureWorldSize` units wide, larger than its collider, so neighbours
/// merge into one surface.
void RegisterSizedParticle(const char* name, float pictureWorldSize);

/// A wallpaper of soft vertical stripes `period` pixels apart, 512 pixels wide, so a refracting
/// liquid visibly bends what is behind it.
engine::PixelBuffer StripedWallpaper(int period, engine::Color light, engine::Color dark);

/// A sprite of `picture` one world unit wide; scale its object to size it.
std::shared_ptr<const engine::Sprite> UnitWideSprite(engine::PixelBuffer picture);

}  // namespace content

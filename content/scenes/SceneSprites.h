#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/PixelBuffer.h"

namespace engine {
struct Sprite;
}

namespace content {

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

#pragma once

#include "engine/math/Color.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

enum class GradientDirection { Vertical, Horizontal };

/// A square particle sprite with a radial falloff: opaque centre, transparent rim. `hardness`
/// in [0, 1] is the share of the radius that stays fully opaque (1 is a hard disc). The colour
/// sits in rgb; the falloff only in alpha.
PixelBuffer MakeSoftCircle(int size, float hardness = 0, Color color = Color::white());
/// A disc with a one-pixel anti-aliased edge.
PixelBuffer MakeSolidCircle(int size, Color color = Color::white());
PixelBuffer MakeRoundedRect(int width, int height, float radius, Color color = Color::white());
/// Vertical runs `from` at the top to `to` at the bottom; horizontal left to right.
PixelBuffer MakeGradient(int width, int height, Color from, Color to,
                         GradientDirection direction = GradientDirection::Vertical);
PixelBuffer MakeWhitePixel();

}  // namespace engine

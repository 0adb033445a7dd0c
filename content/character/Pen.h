#pragma once

#include "content/pictures/PictureCanvas.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/PixelBuffer.h"

namespace content::character {

/// Picture resolution of the figure: sharp at a tile of a phone screen, cheap to draw.
inline constexpr float kPixelsPerUnit = 110;
/// The ink of every outline: a deep plum reads softer than black on bright colours.
inline constexpr engine::Color kInk{0.26f, 0.13f, 0.22f, 1};

/// Draws a part's picture in world units measured from the part's pivot, y up, so a picture
/// and the place where the part is hung share one set of numbers.
class Pen {
public:
    /// `pivot` in 0..1 of the picture from its bottom-left corner. Large soft pictures take
    /// fewer pixels per unit.
    Pen(engine::Vector2 worldSize, engine::Vector2 pivot, float pixelsPerUnit = kPixelsPerUnit);

    engine::Vector2 P(float x, float y) const;
    float L(float worldLength) const { return worldLength * ppu_; }

    /// Filled with an ink outline around it.
    void Shape(const Distance& shape, engine::Color fill, float outline = 0.045f);
    void Shape(const Distance& shape, const Paint& fill, float outline = 0.045f);
    void Flat(const Distance& shape, engine::Color fill, float softness = 1);

    Distance Circle(float x, float y, float r) const;
    Distance Ellipse(float x, float y, float rx, float ry) const;
    Distance Capsule(float x0, float y0, float x1, float y1, float halfWidth) const;
    Distance Box(float x, float y, float halfW, float halfH, float radius) const;
    /// Points in world units, either winding.
    Distance Polygon(std::initializer_list<engine::Vector2> points) const;
    /// A round-ended arc of `halfWidth` from angle a0 to a1 (degrees, counter-clockwise).
    Distance Arc(float x, float y, float r, float a0, float a1, float halfWidth) const;

    engine::PixelBuffer Take() { return canvas_.Take(); }

private:
    float ppu_;
    PictureCanvas canvas_;
    engine::Vector2 origin_;
};

}  // namespace content::character

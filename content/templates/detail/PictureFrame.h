#pragma once

#include <vector>

#include "content/pictures/PictureCanvas.h"
#include "engine/math/Vector2.h"

namespace content::templates::detail {

/// Maps metres (y up, origin where the item stands) onto a picture's pixels (y down).
struct PictureFrame {
    float pixelsPerMetre = 40;
    float left = 0;
    float bottom = 0;
    float right = 1;
    float top = 1;

    int Width() const;
    int Height() const;
    engine::Vector2 Px(engine::Vector2 metres) const;
    float Px(float metres) const { return metres * pixelsPerMetre; }
    engine::Vector2 Metres(engine::Vector2 px) const;
    /// Where the origin lies in the picture, 0..1 from its lower-left corner: a sprite's pivot.
    engine::Vector2 Pivot() const;

    Distance Polygon(const std::vector<engine::Vector2>& metres) const;
    Distance Circle(engine::Vector2 centre, float radius) const;
    Distance Capsule(engine::Vector2 a, engine::Vector2 b, float halfWidth) const;
    Distance RoundedBox(engine::Vector2 centre, engine::Vector2 halfSize, float radius) const;
    /// An axis-aligned ellipse; close to the true distance near its outline.
    Distance Ellipse(engine::Vector2 centre, engine::Vector2 radii) const;
    /// Everything below the height y.
    Distance Below(float y) const;
    /// Everything above the height y.
    Distance Above(float y) const;
};

/// The band of `halfWidth` pixels around a shape's outline.
Distance Stroke(Distance shape, float halfWidth);

/// The outline from its right side (bottom to top) and the mirror image of it.
std::vector<engine::Vector2> Mirrored(const std::vector<engine::Vector2>& right);

}  // namespace content::templates::detail

#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/PixelBuffer.h"

namespace content {

/// Signed distance in pixels from a point to a shape's edge: negative inside.
using Distance = std::function<float(engine::Vector2 p)>;
/// The paint at a point of the picture.
using Paint = std::function<engine::Color(engine::Vector2 p)>;

/// Draws anti-aliased shapes into straight-alpha RGBA pixels. Coordinates are pixels from the
/// top-left corner, y down, as the picture is stored.
class PictureCanvas {
public:
    /// Clear white, not clear black: filtering blends the colour of see-through pixels into
    /// the edges, and white edges vanish under a tint where black ones would show as a rim.
    PictureCanvas(int width, int height);

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    const engine::PixelBuffer& pixels() const { return pixels_; }
    engine::PixelBuffer Take() { return std::move(pixels_); }

    /// Promises that every shape filled changes no faster than the distance to its edge (true
    /// distances and their unions, intersections and strokes): Fill then skips blocks of pixels
    /// that lie wholly outside, and evaluates no shape in blocks wholly inside.
    bool trueDistances = false;

    /// Paints where `shape` is inside, with a one-pixel soft edge; `softness` widens that edge
    /// (shadows, glows).
    void Fill(const Distance& shape, const Paint& paint, float softness = 1);
    void Fill(const Distance& shape, engine::Color color, float softness = 1);
    /// Composites `picture` over this one with its top-left corner at `at`, tinted.
    void Stamp(const engine::PixelBuffer& picture, engine::Vector2 at,
               engine::Color tint = engine::Color::white());

private:
    void Blend(int x, int y, engine::Color color, float coverage);
    engine::PixelBuffer pixels_;
};

/// Shapes, centred where the caller puts them.
Distance RoundedBox(engine::Vector2 centre, engine::Vector2 halfSize, float radius);
Distance Circle(engine::Vector2 centre, float radius);
/// A stroke of `halfWidth` from a to b with round ends.
Distance Capsule(engine::Vector2 a, engine::Vector2 b, float halfWidth);
/// A trapezoid with a horizontal top and bottom, rounded by `radius`.
Distance Trapezoid(engine::Vector2 topCentre, float topHalfWidth, float bottomHalfWidth,
                   float height, float radius);
/// A simple closed polygon (either winding), exact distance to its outline.
Distance Polygon(std::vector<engine::Vector2> points);
Distance Union(Distance a, Distance b);
Distance Intersect(Distance a, Distance b);
Distance Subtract(Distance a, Distance b);

/// A vertical blend from `top` at y0 to `bottom` at y1.
Paint VerticalGradient(float y0, float y1, engine::Color top, engine::Color bottom);

/// "#RRGGBB" or "#RRGGBBAA"; magenta for a malformed text, so a typo shows.
engine::Color Hex(const char* html);

}  // namespace content

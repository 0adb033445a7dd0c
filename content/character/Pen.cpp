/*
 * Turns shapes given in world units around a pivot into pixel distances and fills them on a
 * canvas. P and L do the conversion for points and lengths; the shape builders call them and
 * return a distance function, which Shape or Flat then paints. Fills land in call order, so
 * callers draw from back to front and finish with Take.
 */
#include "content/character/Pen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::character {

using engine::Color;
using engine::Vector2;

namespace {

// Distances are negative inside, so subtracting `by` pixels moves the edge outwards by that much.
Distance Grown(const Distance& shape, float by) {
    return [shape, by](Vector2 p) { return shape(p) - by; };
}

}  // namespace

// Sides are rounded to whole pixels and are at least 1. The origin is worked out from the rounded
// canvas, so ppu_, canvas_ and origin_ must stay declared in that order.
Pen::Pen(Vector2 worldSize, Vector2 pivot, float pixelsPerUnit)
    : ppu_(pixelsPerUnit),
      canvas_(std::max(1, static_cast<int>(std::lround(worldSize.x * ppu_))),
              std::max(1, static_cast<int>(std::lround(worldSize.y * ppu_)))),
      origin_{pivot.x * static_cast<float>(canvas_.width()),
              (1 - pivot.y) * static_cast<float>(canvas_.height())} {
    canvas_.trueDistances = true;
}

Vector2 Pen::P(float x, float y) const {
    // Rows count downwards, so y is flipped. On a 66 by 66 canvas with a central pivot and 110
    // pixels per unit, (0, 0.1) lands on (33, 22).
    return {origin_.x + x * ppu_, origin_.y - y * ppu_};
}

void Pen::Shape(const Distance& shape, Color fill, float outline) {
    if (outline > 0) {
        // Under a see-through fill only the ring is inked, or the ink would show through.
        Distance ink = Grown(shape, L(outline));
        if (fill.a < 1) ink = Subtract(ink, shape);
        canvas_.Fill(ink, kInk);
    }
    canvas_.Fill(shape, fill);
}

void Pen::Shape(const Distance& shape, const Paint& fill, float outline) {
    if (outline > 0) canvas_.Fill(Grown(shape, L(outline)), kInk);
    canvas_.Fill(shape, fill);
}

void Pen::Flat(const Distance& shape, Color fill, float softness) {
    canvas_.Fill(shape, fill, softness);
}

Distance Pen::Circle(float x, float y, float r) const {
    // The namespace is needed: inside the class, plain Circle means this method. Capsule and
    // Polygon do the same.
    return content::Circle(P(x, y), L(r));
}

Distance Pen::Ellipse(float x, float y, float rx, float ry) const {
    Vector2 c = P(x, y);
    float ax = L(rx);
    float ay = L(ry);
    // Scaled circle: close enough to a true distance near the edge for a one-pixel blend.
    return [c, ax, ay](Vector2 p) {
        // Neither radius may be 0. With radii 20 and 10, a point 22 to the right gives (1.1 - 1) *
        // 10 = 1 where the true distance is 2; inside, the result is still negative.
        float qx = (p.x - c.x) / ax;
        float qy = (p.y - c.y) / ay;
        return (std::sqrt(qx * qx + qy * qy) - 1) * std::min(ax, ay);
    };
}

Distance Pen::Capsule(float x0, float y0, float x1, float y1, float halfWidth) const {
    return content::Capsule(P(x0, y0), P(x1, y1), L(halfWidth));
}

Distance Pen::Box(float x, float y, float halfW, float halfH, float radius) const {
    return RoundedBox(P(x, y), {L(halfW), L(halfH)}, L(radius));
}

Distance Pen::Polygon(std::initializer_list<Vector2> points) const {
    std::vector<Vector2> pixels;
    for (Vector2 p : points) pixels.push_back(P(p.x, p.y));
    return content::Polygon(std::move(pixels));
}

Distance Pen::Arc(float x, float y, float r, float a0, float a1, float halfWidth) const {
    constexpr int kSegments = 10;
    constexpr float kRadians = 3.14159265f / 180;
    Distance arc;
    Vector2 last{x + r * std::cos(a0 * kRadians), y + r * std::sin(a0 * kRadians)};
    // Ten straight strokes stand in for the curve, so a 90 degree arc bends 9 degrees at a time.
    // Their round ends overlap at the joints and leave no gaps.
    for (int i = 1; i <= kSegments; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / kSegments) * kRadians;
        Vector2 next{x + r * std::cos(a), y + r * std::sin(a)};
        Distance piece = Capsule(last.x, last.y, next.x, next.y, halfWidth);
        // The first piece starts the union, because an empty Distance cannot be called.
        arc = arc ? Union(arc, piece) : piece;
        last = next;
    }
    return arc;
}

}  // namespace content::character

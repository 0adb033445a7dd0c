/*
 * Paints the particle pictures and the full-screen frost, returning bare pixels. The particles
 * share one small square with the origin in its centre, so coordinates run from -0.3 to 0.3.
 * Layers go down back to front, each painting over the last, and Take hands over the result. The
 * drop alone is borrowed from the face pictures.
 */
#include "content/character/ParticlePictures.h"

#include <cmath>

#include "content/character/FacePictures.h"
#include "content/character/Pen.h"

namespace content::character {

using engine::Color;
using engine::Vector2;

namespace {

constexpr float kSize = 0.6f;

Pen Square() {
    return Pen({kSize, kSize}, {0.5f, 0.5f});
}

// Corners alternate between the outer and inner radius, starting straight up. With 4 points there
// are 8 corners, 45 degrees apart. `points` must not be 0, as the step divides by it.
Distance Star(const Pen& pen, int points, float outer, float inner) {
    constexpr float kPi = 3.14159265f;
    std::vector<Vector2> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
        corners.push_back(pen.P(r * std::cos(a), r * std::sin(a)));
    }
    return Polygon(std::move(corners));
}

}  // namespace

engine::PixelBuffer SparklePicture() {
    Pen pen = Square();
    // The wide, soft glow goes first so that the star and its white core stay crisp on top.
    pen.Flat(pen.Circle(0, 0, 0.16f), {1, 0.95f, 0.6f, 0.6f}, 10);
    pen.Flat(Star(pen, 4, 0.28f, 0.07f), {1, 0.92f, 0.45f, 1});
    pen.Flat(pen.Circle(0, 0, 0.05f), {1, 1, 1, 1});
    return pen.Take();
}

engine::PixelBuffer SnowflakePicture() {
    Pen pen = Square();
    const Color ice{0.85f, 0.96f, 1.0f, 1};
    // Each stroke runs through the centre, so three of them 60 degrees apart give six arms. Length
    // 0.25, half width 0.03 and outline 0.02 add up to 0.3, exactly reaching the picture's edge.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 3;
        const float c = std::cos(a) * 0.25f;
        const float s = std::sin(a) * 0.25f;
        pen.Shape(pen.Capsule(-c, -s, c, s, 0.03f), ice, 0.02f);
    }
    // Covers the crossing, where each later stroke has inked its outline over the earlier ones.
    pen.Flat(pen.Circle(0, 0, 0.06f), ice);
    return pen.Take();
}

engine::PixelBuffer CoinPicture() {
    Pen pen = Square();
    pen.Shape(pen.Circle(0, 0, 0.24f), {1.0f, 0.78f, 0.15f, 1}, 0.03f);
    pen.Flat(pen.Circle(0, 0, 0.16f), {1.0f, 0.88f, 0.35f, 1});
    pen.Flat(pen.Box(0, 0, 0.035f, 0.1f, 0.02f), {0.85f, 0.6f, 0.1f, 1});
    pen.Flat(pen.Circle(-0.1f, 0.1f, 0.04f), {1, 1, 1, 0.8f}, 2);
    return pen.Take();
}

engine::PixelBuffer CheesePicture() {
    Pen pen = Square();
    Distance wedge = pen.Polygon({{-0.25f, -0.16f}, {0.25f, -0.16f}, {0.25f, 0.2f}});
    pen.Shape(wedge, {1.0f, 0.85f, 0.25f, 1}, 0.03f);
    pen.Flat(pen.Circle(0.14f, 0.02f, 0.05f), {0.9f, 0.65f, 0.1f, 1});
    pen.Flat(pen.Circle(0.02f, -0.09f, 0.035f), {0.9f, 0.65f, 0.1f, 1});
    return pen.Take();
}

engine::PixelBuffer DropPicture() {
    // Only the pixels are kept; the tear's world size and pivot are dropped.
    return TearPicture().pixels;
}

engine::PixelBuffer FrostPicture() {
    // At 50 pixels per unit this is 245 by 435 pixels, with its edges at 2.45 and 4.35 units from
    // the centre.
    Pen pen({4.9f, 8.7f}, {0.5f, 0.5f}, 50);
    const Color frost{0.85f, 0.95f, 1.0f, 0.85f};
    // A soft frame, thick in the corners.
    Distance frame = Subtract(pen.Box(0, 0, 3, 5, 0), pen.Box(0, 0, 2.0f, 3.8f, 1.6f));
    // The outer box reaches past the picture, so only the inner edge shows. That edge lies 0.45
    // units in at the sides, and its 1.6 corner radius is what leaves more frost in the corners.
    pen.Flat(frame, frost, 40);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (int i = 0; i < 4; ++i) {
                // Four spikes per corner, stepping down the side. In the upper right the first
                // runs from (2.45, 4.35) to (1.4, 3.0), the last, with t = 1.35, from (2.45, 3.54)
                // to (0.86, 1.65).
                const float t = static_cast<float>(i) * 0.45f;
                Vector2 tip{sx * (1.4f - t * 0.4f), sy * (3.0f - t)};
                Vector2 root{sx * 2.45f, sy * (4.35f - t * 0.6f)};
                pen.Flat(pen.Capsule(root.x, root.y, tip.x, tip.y, 0.05f), {1, 1, 1, 0.9f}, 2);
            }
        }
    }
    return pen.Take();
}

}  // namespace content::character

/*
 * Builds sprite and gradient images in CPU memory. The shape makers check the size, describe their
 * shape as a coverage function and let Fill sample it for each pixel, while the gradient writes
 * its own pixels because its colour varies. Coverage scales alpha and never rgb, so soft edges
 * keep their full colour and the result is not premultiplied.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Clamping comes first because 1.2 would otherwise become 306 and wrap to 50 in a byte. Rounding
// to nearest turns 0.5 into 128.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::array<uint8_t, 4> ToBytes(Color color, float coverage) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * coverage)};
}

// The limit of 16384 is inclusive. On false the callers return a 1x1 image, so the result's size
// can differ from the one requested.
bool CheckSize(const char* what, int width, int height) {
    if (width > 0 && height > 0 && width <= 16384 && height <= 16384) return true;
    Log::Error(std::string(what) + ": size " + std::to_string(width) + "x" +
               std::to_string(height) + " is not possible; made a 1x1 white pixel instead");
    return false;
}

// Coverage in [0, 1] sampled at each pixel centre.
PixelBuffer Fill(int width, int height, Color color,
                 const std::function<float(float x, float y)>& coverage) {
    PixelBuffer image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The half-pixel offset keeps shapes symmetric: a size of 4 samples at 0.5, 1.5, 2.5
            // and 3.5 around a centre of 2.
            image.SetPixel(x, y, ToBytes(color, coverage(x + 0.5f, y + 0.5f)));
        }
    }
    return image;
}

}  // namespace

PixelBuffer MakeSoftCircle(int size, float hardness, Color color) {
    if (!CheckSize("MakeSoftCircle", size, size)) return MakeWhitePixel();
    hardness = std::clamp(hardness, 0.0f, 1.0f);
    float radius = size * 0.5f;
    return Fill(size, size, color, [&](float x, float y) {
        float distance = std::hypot(x - radius, y - radius) / radius;
        if (distance >= 1) return 0.0f;
        // Together with the rim test above, this also keeps the division below from seeing a
        // hardness of 1, since every distance under 1 has returned by then.
        if (distance <= hardness) return 1.0f;
        // (1 - t^2)^2 falls smoothly to zero with zero slope at the rim, so summed particles
        // make a field without visible rings.
        float t = (distance - hardness) / (1 - hardness);
        // Halfway through the soft band, t = 0.5 gives 0.75, and squaring it gives a coverage of
        // 0.5625.
        float falloff = 1 - t * t;
        return falloff * falloff;
    });
}

PixelBuffer MakeSolidCircle(int size, Color color) {
    if (!CheckSize("MakeSolidCircle", size, size)) return MakeWhitePixel();
    float radius = size * 0.5f;
    return Fill(size, size, color, [&](float x, float y) {
        float distance = std::hypot(x - radius, y - radius);
        // The ramp is one pixel wide and centred on the rim: with radius 4, distance 3.5 gives 1,
        // 4 gives 0.5 and 4.5 gives 0.
        return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
    });
}

PixelBuffer MakeRoundedRect(int width, int height, float radius, Color color) {
    if (!CheckSize("MakeRoundedRect", width, height)) return MakeWhitePixel();
    float halfWidth = width * 0.5f;
    float halfHeight = height * 0.5f;
    // A radius above half the shorter side would turn the inner rectangle inside out; 100x40 with
    // radius 30 uses 20 and becomes a capsule.
    radius = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
    return Fill(width, height, color, [&](float x, float y) {
        // Signed distance to a rectangle shrunk by the radius, then grown back round.
        float qx = std::abs(x - halfWidth) - (halfWidth - radius);
        float qy = std::abs(y - halfHeight) - (halfHeight - radius);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // Nonzero only within the shrunk rectangle, where outside is zero. At the centre of 100x40
        // with radius 10, q is (-40, -10), so the distance is -10 - 10 = -20, matching the 20
        // pixels to the nearest edge.
        float inside = std::min(std::max(qx, qy), 0.0f);
        float distance = outside + inside - radius;
        return std::clamp(0.5f - distance, 0.0f, 1.0f);
    });
}

PixelBuffer MakeGradient(int width, int height, Color from, Color to, GradientDirection direction) {
    if (!CheckSize("MakeGradient", width, height)) return MakeWhitePixel();
    PixelBuffer image(width, height);
    bool vertical = direction == GradientDirection::Vertical;
    // Dividing by the last index makes the final row or column exactly the end colour: height 5
    // gives t = 0, 0.25, 0.5, 0.75 and 1. A single row or column has zero steps and takes the
    // start colour.
    int steps = (vertical ? height : width) - 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float t = steps > 0 ? static_cast<float>(vertical ? y : x) / steps : 0.0f;
            image.SetPixel(x, y, ToBytes(Color::LerpUnclamped(from, to, t), 1));
        }
    }
    return image;
}

PixelBuffer MakeWhitePixel() {
    PixelBuffer image(1, 1);
    image.SetPixel(0, 0, {255, 255, 255, 255});
    return image;
}

}  // namespace engine

#include "content/pictures/UiPictures.h"

#include <algorithm>
#include <cmath>

#include "content/pictures/PictureCanvas.h"

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

// A margin of transparent pixels round each shape, so its soft shadow is not cut off.
constexpr float kMargin = 10;

engine::SpriteBorder Border(float left, float bottom, float right, float top) {
    return {left, bottom, right, top};
}

}  // namespace

SlicedPicture MakePanelPicture() {
    constexpr int kSize = 200;
    constexpr float kRadius = 56;
    PictureCanvas canvas(kSize, kSize);
    float half = kSize * 0.5f - kMargin;
    Vector2 centre{kSize * 0.5f, kSize * 0.5f};
    // A soft shadow below lifts the card off the backdrop.
    canvas.Fill(RoundedBox({centre.x, centre.y + 5}, {half, half}, kRadius),
                Color{0.2f, 0.2f, 0.2f, 0.22f}, 9);
    canvas.Fill(RoundedBox(centre, {half, half - 2}, kRadius), Color::white());
    // A faint inner rim reads as a rounded edge once tinted.
    canvas.Fill(Subtract(RoundedBox(centre, {half, half - 2}, kRadius),
                         RoundedBox(centre, {half - 5, half - 7}, kRadius - 5)),
                Color{0.88f, 0.88f, 0.88f, 1});
    float b = kRadius + kMargin + 4;
    return {canvas.Take(), Border(b, b, b, b)};
}

SlicedPicture MakeButtonPicture() {
    constexpr int kSize = 176;
    constexpr float kRadius = 46;
    constexpr float kLip = 14;
    PictureCanvas canvas(kSize, kSize);
    float halfWidth = kSize * 0.5f - kMargin;
    float top = kMargin;
    float bottom = kSize - kMargin;
    float cx = kSize * 0.5f;
    auto box = [&](float y0, float y1, float inset, float radius) {
        return RoundedBox({cx, (y0 + y1) * 0.5f}, {halfWidth - inset, (y1 - y0) * 0.5f - inset},
                          radius);
    };
    canvas.Fill(box(top + 6, bottom + 4, 0, kRadius), Color{0.12f, 0.12f, 0.12f, 0.3f}, 8);
    // The lip: the darker side of a pressable candy.
    canvas.Fill(box(top, bottom, 0, kRadius), Color{0.66f, 0.66f, 0.66f, 1});
    canvas.Fill(box(top, bottom - kLip, 0, kRadius),
                VerticalGradient(top, bottom - kLip, Color::white(), Color{0.9f, 0.9f, 0.9f, 1}));
    // Gloss on the upper half.
    float glossBottom = top + (bottom - kLip - top) * 0.48f;
    canvas.Fill(box(top + 8, glossBottom, 10, kRadius - 14), Color{1, 1, 1, 0.55f});
    // Wide enough to hold the soft shadow's corners too.
    float side = kRadius + kMargin + 6;
    return {canvas.Take(),
            Border(side, kRadius + kLip + kMargin + 2, side, kRadius + kMargin + 14)};
}

SlicedPicture MakePillPicture() {
    constexpr int kSize = 84;
    constexpr float kRadius = 34;
    PictureCanvas canvas(kSize, kSize);
    float half = kSize * 0.5f - 2;
    canvas.Fill(RoundedBox({kSize * 0.5f, kSize * 0.5f}, {half, half}, kRadius), Color::white());
    // A few straight pixels in the middle are what stretches.
    float b = 2 + kRadius + 1;
    return {canvas.Take(), Border(b, b, b, b)};
}

// Bars: round ends, and a few straight rows in the middle for a taller bar to stretch.
SlicedPicture MakeBarBackPicture() {
    constexpr int kWidth = 120;
    constexpr int kHeight = 64;
    constexpr float kRadius = 26;
    PictureCanvas canvas(kWidth, kHeight);
    Vector2 centre{kWidth * 0.5f, kHeight * 0.5f};
    Vector2 half{kWidth * 0.5f - 2, kHeight * 0.5f - 2};
    auto trough = RoundedBox(centre, half, kRadius);
    canvas.Fill(trough, Color{0.55f, 0.25f, 0.55f, 0.55f});
    // A darker rim inside makes a trough the fill sits in.
    canvas.Fill(Subtract(trough, RoundedBox(centre, {half.x - 4, half.y - 4}, kRadius - 4)),
                Color{0.3f, 0.05f, 0.3f, 0.35f});
    float b = 2 + kRadius + 1;
    return {canvas.Take(), Border(b, b, b, b)};
}

SlicedPicture MakeBarFillPicture() {
    constexpr int kWidth = 120;
    constexpr int kHeight = 64;
    constexpr float kRadius = 22;
    PictureCanvas canvas(kWidth, kHeight);
    Vector2 centre{kWidth * 0.5f, kHeight * 0.5f};
    canvas.Fill(RoundedBox(centre, {kWidth * 0.5f - 6, kHeight * 0.5f - 6}, kRadius),
                VerticalGradient(6, kHeight - 6, Color::white(), Color{0.8f, 0.8f, 0.8f, 1}));
    // The gloss stays inside the top border, so stretching leaves it alone.
    canvas.Fill(RoundedBox({centre.x, 17}, {kWidth * 0.5f - 30, 5}, 5), Color{1, 1, 1, 0.7f});
    float b = 6 + kRadius + 1;
    return {canvas.Take(), Border(b, b, b, b)};
}

engine::PixelBuffer MakeBadgePicture() {
    constexpr int kSize = 96;
    PictureCanvas canvas(kSize, kSize);
    Vector2 c{kSize * 0.5f, kSize * 0.5f};
    canvas.Fill(Circle({c.x, c.y + 3}, 40), Color{0.2f, 0, 0.1f, 0.3f}, 5);
    canvas.Fill(Circle(c, 40), Color::white());
    canvas.Fill(Circle(c, 33), VerticalGradient(14, 82, Hex("#FF6B8B"), Hex("#E8174F")));
    canvas.Fill(RoundedBox({c.x, c.y - 17}, {17, 6}, 6), Color{1, 1, 1, 0.45f});
    return canvas.Take();
}

engine::PixelBuffer MakeBackdropPicture() {
    constexpr int kWidth = 4;
    constexpr int kHeight = 512;
    PictureCanvas canvas(kWidth, kHeight);
    // Sky blue into pink into peach, like a summer drink.
    Color top = Hex("#7FD3FF");
    Color middle = Hex("#FFA6D2");
    Color bottom = Hex("#FFD59A");
    canvas.Fill([](Vector2) { return -1000.0f; },
                [&](Vector2 p) {
                    float t = p.y / kHeight;
                    return t < 0.55f ? Color::Lerp(top, middle, t / 0.55f)
                                     : Color::Lerp(middle, bottom, (t - 0.55f) / 0.45f);
                });
    return canvas.Take();
}

engine::PixelBuffer MakeGlowPicture() {
    constexpr int kSize = 128;
    PictureCanvas canvas(kSize, kSize);
    canvas.Fill(Circle({kSize * 0.5f, kSize * 0.5f}, kSize * 0.5f), [](Vector2 p) {
        float d = std::hypot(p.x - kSize * 0.5f, p.y - kSize * 0.5f) / (kSize * 0.5f);
        float falloff = std::max(0.0f, 1 - d);
        return Color{1, 1, 1, falloff * falloff};
    });
    return canvas.Take();
}

engine::PixelBuffer MakeRaysPicture() {
    constexpr int kSize = 512;
    constexpr int kRays = 14;
    PictureCanvas canvas(kSize, kSize);
    float c = kSize * 0.5f;
    canvas.Fill(Circle({c, c}, c), [&](Vector2 p) {
        float dx = p.x - c;
        float dy = p.y - c;
        float angle = std::atan2(dy, dx);
        float wave = std::cos(angle * kRays);
        // Anti-aliased ray edges: the wave crosses zero over about a pixel at the rim.
        float r = std::hypot(dx, dy);
        float edge = std::clamp(wave * r * 0.25f + 0.5f, 0.0f, 1.0f);
        float fade = std::max(0.0f, 1 - r / c);
        return Color{1, 1, 1, edge * fade * 0.55f};
    });
    return canvas.Take();
}

}  // namespace content

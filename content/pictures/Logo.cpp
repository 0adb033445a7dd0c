/*
 * Paints the logo into a pixel buffer: a drink glass first, then the title over it. Shapes are
 * functions of a point that give a negative value inside and a positive one outside, and Fill
 * paints them in call order, so later fills cover earlier ones. The title takes a longer path: its
 * glyphs are rendered into a coverage mask, the mask becomes a distance field, and the outlines,
 * fill and shadow are thresholds on that field. Mask, field and canvas share one size, which lets
 * a canvas point index the field directly.
 */
#include "content/pictures/Logo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/pictures/PictureCanvas.h"
#include "engine/ui/FontLibrary.h"

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

constexpr int kLogoWidth = 1000;
constexpr int kLogoHeight = 620;
constexpr int kTitlePixels = 168;

/// Coverage in 0..1 per pixel.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> value;
    // Outside the mask counts as empty, so ink touching the picture's edge is treated as rim in
    // DistanceToInk.
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return value[static_cast<size_t>(y) * width + x];
    }
};

// Works in two passes: the first adds up kerning and advances to get the line's width, the second
// draws with the same steps. Both must advance alike or the title drifts off centre.
Mask TitleMask(const std::u32string& title, engine::Font& font, int width, int height,
               float baselineY) {
    Mask mask{width, height, std::vector<float>(static_cast<size_t>(width) * height, 0.0f)};
    int penWidth = 0;
    char32_t previous = 0;
    for (char32_t ch : title) {
        if (previous != 0) penWidth += font.Kerning(previous, ch);
        if (auto m = font.GlyphMetrics(ch)) penWidth += m->advance;
        previous = ch;
    }
    int pen = (width - penWidth) / 2;
    int lineTop = static_cast<int>(baselineY) - font.ascent();
    previous = 0;
    for (char32_t ch : title) {
        if (previous != 0) pen += font.Kerning(previous, ch);
        auto glyph = font.Render(ch);
        for (int y = 0; y < glyph.pixels.height; ++y) {
            for (int x = 0; x < glyph.pixels.width; ++x) {
                int mx = pen + glyph.left + x;
                int my = lineTop + glyph.top + y;
                if (mx < 0 || my < 0 || mx >= width || my >= height) continue;
                float& v = mask.value[static_cast<size_t>(my) * width + mx];
                // Taking the larger coverage keeps a kerned glyph's empty or faint pixels from
                // erasing its neighbour's ink where their boxes overlap.
                v = std::max(v, glyph.pixels.Pixel(x, y)[3] / 255.0f);
            }
        }
        if (auto m = font.GlyphMetrics(ch)) pen += m->advance;
        previous = ch;
    }
    return mask;
}

/// Distance in pixels from each pixel to the title's ink, exact within `reach`: an outline of
/// any width up to reach is then one threshold away.
std::vector<float> DistanceToInk(const Mask& mask, int reach) {
    // Pixels that no ink reaches keep reach + 1, which lies outside every outline up to reach.
    std::vector<float> distance(mask.value.size(), static_cast<float>(reach + 1));
    int side = 2 * reach + 1;
    // Distances are worked out once per offset, not once per rim pixel. A reach of 24 gives a 49
    // by 49 table.
    std::vector<float> offsets(static_cast<size_t>(side) * side);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            offsets[static_cast<size_t>(dy + reach) * side + (dx + reach)] =
                std::hypot(static_cast<float>(dx), static_cast<float>(dy));
        }
    }
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            float ink = mask.At(x, y);
            if (ink <= 0) continue;
            // Solid ink inside the letters: only the pixels on the rim can be nearest.
            bool rim = ink < 1 || mask.At(x - 1, y) < 1 || mask.At(x + 1, y) < 1 ||
                       mask.At(x, y - 1) < 1 || mask.At(x, y + 1) < 1;
            if (!rim) {
                // Rim pixels write -0.5 at the lowest, so -1 wins whichever pixel is visited
                // first.
                distance[static_cast<size_t>(y) * mask.width + x] = -1;
                continue;
            }
            // Partial coverage sits half a pixel nearer, which keeps the outline smooth.
            float start = 0.5f - ink;
            for (int dy = -reach; dy <= reach; ++dy) {
                int ty = y + dy;
                if (ty < 0 || ty >= mask.height) continue;
                const float* row = &offsets[static_cast<size_t>(dy + reach) * side];
                for (int dx = -reach; dx <= reach; ++dx) {
                    int tx = x + dx;
                    if (tx < 0 || tx >= mask.width) continue;
                    float& slot = distance[static_cast<size_t>(ty) * mask.width + tx];
                    slot = std::min(slot, row[dx + reach] + start);
                }
            }
        }
    }
    return distance;
}

void DrawGlass(PictureCanvas& canvas) {
    Vector2 top{kLogoWidth * 0.5f + 10, 95};
    float topHalf = 120;
    float bottomHalf = 88;
    float height = 290;
    auto glass = Trapezoid(top, topHalf, bottomHalf, height, 18);
    // Straw first: the glass's rim covers its lower end.
    auto straw = Capsule({top.x + 30, top.y + 200}, {top.x + 140, top.y - 70}, 15);
    canvas.Fill(straw, Hex("#FFFFFF"));
    canvas.Fill(Intersect(straw,
                          [](Vector2 p) {
                              // Diagonal red stripes.
                              float band = std::fmod(p.x * 0.55f + p.y * 0.9f, 36.0f);
                              // Negative while band is between 9 and 27, so half of every 36-unit
                              // period is red and the rest shows the white straw below.
                              return std::abs(band - 18.0f) - 9.0f;
                          }),
                Hex("#FF4D6D"));
    // Glass body, then the liquid inside it with a rounded surface.
    canvas.Fill(glass, Color{0.85f, 0.95f, 1, 0.5f});
    // The liquid is the glass inset by 12 on each side, hence 24 less in height. The second shape
    // cuts it off above y = 175, since y grows downwards.
    auto liquid =
        Intersect(Trapezoid({top.x, top.y + 12}, topHalf - 12, bottomHalf - 12, height - 24, 12),
                  [&](Vector2 p) { return (top.y + 80) - p.y; });
    canvas.Fill(liquid,
                VerticalGradient(top.y + 80, top.y + height, Hex("#FF7EB6"), Hex("#FF3D7F")));
    // Bubbles rise in the drink.
    const Vector2 bubbles[] = {{-50, 150}, {-20, 210}, {30, 130}, {55, 230}, {-60, 240}, {10, 175}};
    const float sizes[] = {11, 8, 13, 9, 7, 6};
    for (int i = 0; i < 6; ++i) {
        Vector2 b{top.x + bubbles[i].x, top.y + bubbles[i].y};
        // Subtracting a circle 3 pixels smaller leaves a thin ring, so the drink shows through the
        // bubble.
        canvas.Fill(Subtract(Circle(b, sizes[i]), Circle(b, sizes[i] - 3)), Color{1, 1, 1, 0.8f});
    }
    // Glass highlight and rim.
    canvas.Fill(Capsule({top.x - 85, top.y + 40}, {top.x - 68, top.y + 240}, 8),
                Color{1, 1, 1, 0.65f});
    canvas.Fill(Subtract(glass, Trapezoid({top.x, top.y + 7}, topHalf - 7, bottomHalf - 7,
                                          height - 14, 11)),
                Color{1, 1, 1, 0.95f});
    // A lemon slice on the rim.
    Vector2 lemon{top.x - topHalf + 20, top.y + 6};
    canvas.Fill(Circle(lemon, 52), Hex("#FFE14D"));
    canvas.Fill(Circle(lemon, 44), Hex("#FFF6B8"));
    for (int i = 0; i < 8; ++i) {
        // Eight spokes, 45 degrees apart, turned by 0.2 radians so that none lies level.
        float a = i * 3.14159265f / 4 + 0.2f;
        Vector2 tip{lemon.x + std::cos(a) * 38, lemon.y + std::sin(a) * 38};
        canvas.Fill(Capsule(lemon, tip, 3), Hex("#FFE14D"));
    }
    canvas.Fill(Circle(lemon, 7), Hex("#FFF6B8"));
}

void DrawTitle(PictureCanvas& canvas) {
    engine::Font* font = engine::FontLibrary::Current().Get(engine::FontStyle::Bold, kTitlePixels);
    // Without the bold font the logo is still made, with the glass alone.
    if (font == nullptr) return;
    // Leaves 75 rows below the baseline for the descender of the "p", the 22-pixel outline and the
    // shadow's 12-pixel drop.
    constexpr float kBaseline = 545;
    Mask mask = TitleMask(U"Mix & Sip", *font, kLogoWidth, kLogoHeight, kBaseline);
    constexpr int kOuter = 22;
    constexpr int kInner = 11;
    // The two extra pixels keep distances exact just past the widest outline, where its edge is
    // drawn.
    std::vector<float> distance = DistanceToInk(mask, kOuter + 2);
    auto band = [&](float width) {
        return [&distance, width](Vector2 p) {
            // There is no bounds check, so the point must lie on the canvas.
            size_t i = static_cast<size_t>(p.y) * kLogoWidth + static_cast<size_t>(p.x);
            return distance[i] - width;
        };
    };
    // Drop shadow, purple outline, white outline, then the sunny fill.
    canvas.Fill(
        [&](Vector2 p) {
            // Reading 12 pixels higher makes the shadow fall 12 lower. The top 12 rows have
            // nothing to read, and 100 puts them well outside the shape.
            Vector2 q{p.x, p.y - 12};
            if (q.y < 0) return 100.0f;
            return distance[static_cast<size_t>(q.y) * kLogoWidth + static_cast<size_t>(q.x)] -
                   kOuter;
        },
        Color{0.25f, 0.05f, 0.35f, 0.55f}, 2);
    // Widest first: white then covers everything within 11 pixels, leaving purple from 11 to 22.
    canvas.Fill(band(kOuter), Hex("#7A2FB8"));
    canvas.Fill(band(kInner), Color::white());
    float top = kBaseline - font->ascent() * 0.8f;
    canvas.Fill(band(0), VerticalGradient(top, kBaseline, Hex("#FFF07A"), Hex("#FF8A1F")));
    // A shine across the upper half of the letters.
    canvas.Fill(Intersect(band(-4), [&](Vector2 p) { return p.y - (top + 45); }),
                Color{1, 1, 1, 0.45f});
}

}  // namespace

engine::PixelBuffer MakeLogoPicture() {
    PictureCanvas canvas(kLogoWidth, kLogoHeight);
    DrawGlass(canvas);
    DrawTitle(canvas);
    return canvas.Take();
}

}  // namespace content

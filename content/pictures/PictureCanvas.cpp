/*
 * Rasterises shapes given as signed distance functions into RGBA bytes. The shape builders return
 * closures that own copies of their arguments, so these may outlive the caller's variables. Fill
 * samples them at pixel centres, turns distance into coverage and passes colour and coverage to
 * Blend, which composites over what the buffer holds; Stamp feeds another picture's pixels into
 * the same Blend. Later calls therefore lie on top of earlier ones, so callers draw from back to
 * front.
 */
#include "content/pictures/PictureCanvas.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

float Byte(uint8_t value) {
    return value / 255.0f;
}

// Clamped first, since a value above 255 would not fit the byte; 0.5 becomes 127.5 and rounds to
// 128.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

float Length(Vector2 v) {
    return std::hypot(v.x, v.y);
}

}  // namespace

PictureCanvas::PictureCanvas(int width, int height) : pixels_(width, height) {
    for (size_t i = 0; i + 3 < pixels_.pixels.size(); i += 4) {
        pixels_.pixels[i] = pixels_.pixels[i + 1] = pixels_.pixels[i + 2] = 255;
    }
}

void PictureCanvas::Blend(int x, int y, Color color, float coverage) {
    float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    // Past this point a is above zero, so outA is too and mix can divide by it. On a clear pixel
    // ua is 0 and the top colour comes through unmixed.
    if (a <= 0) return;
    auto under = pixels_.Pixel(x, y);
    float ua = Byte(under[3]);
    // Straight-alpha "over": what lies under shows through in proportion to what is left.
    float outA = a + ua * (1 - a);
    auto mix = [&](float top, uint8_t bottom) {
        return (top * a + Byte(bottom) * ua * (1 - a)) / outA;
    };
    pixels_.SetPixel(x, y,
                     {ToByte(mix(color.r, under[0])), ToByte(mix(color.g, under[1])),
                      ToByte(mix(color.b, under[2])), ToByte(outA)});
}

void PictureCanvas::Fill(const Distance& shape, const Paint& paint, float softness) {
    // The floor lets a softness of 0 give a hard edge without dividing by zero.
    const float edge = std::max(softness, 0.01f);
    // Blocks of kBlock pixels; a block's pixels lie within its half diagonal of its centre.
    constexpr int kBlock = 8;
    const float reach = trueDistances ? kBlock * 0.7072f : 1e30f;
    for (int by = 0; by < pixels_.height; by += kBlock) {
        for (int bx = 0; bx < pixels_.width; bx += kBlock) {
            const int x1 = std::min(bx + kBlock, pixels_.width);
            const int y1 = std::min(by + kBlock, pixels_.height);
            bool inside = false;
            if (trueDistances) {
                const float d = shape({bx + kBlock * 0.5f, by + kBlock * 0.5f});
                // With softness 1, coverage ends 0.5 outside the edge, so a centre 6.16 pixels
                // away rules out the whole block; the same depth inside means full coverage. A
                // shape whose distance changes by more than one per pixel would lose pixels here.
                if (d - reach >= 0.5f * edge) continue;
                inside = d + reach <= -0.5f * edge;
            }
            for (int y = by; y < y1; ++y) {
                for (int x = bx; x < x1; ++x) {
                    Vector2 p{x + 0.5f, y + 0.5f};
                    // The ramp is centred on the outline: distance 0 gives half coverage, and with
                    // softness 9 a point 3 pixels outside still gets 0.17.
                    float coverage = inside ? 1 : std::clamp(0.5f - shape(p) / edge, 0.0f, 1.0f);
                    if (coverage > 0) Blend(x, y, paint(p), coverage);
                }
            }
        }
    }
}

void PictureCanvas::Fill(const Distance& shape, Color color, float softness) {
    Fill(
        shape, [color](Vector2) { return color; }, softness);
}

void PictureCanvas::Stamp(const engine::PixelBuffer& picture, Vector2 at, Color tint) {
    int ox = static_cast<int>(std::lround(at.x));
    int oy = static_cast<int>(std::lround(at.y));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            auto px = picture.Pixel(x, y);
            if (px[3] == 0) continue;
            Color c{Byte(px[0]) * tint.r, Byte(px[1]) * tint.g, Byte(px[2]) * tint.b,
                    Byte(px[3]) * tint.a};
            if (ox + x >= 0 && oy + y >= 0 && ox + x < width() && oy + y < height()) {
                Blend(ox + x, oy + y, c, 1);
            }
        }
    }
}

Distance RoundedBox(Vector2 centre, Vector2 halfSize, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    return [=](Vector2 p) {
        // The point is folded into one quadrant and measured against a box smaller by the radius.
        // With half size 10 and radius 4, a point 13 right of the centre has qx 7 and qy -6,
        // giving 7 - 4 = 3.
        float qx = std::abs(p.x - centre.x) - (halfSize.x - radius);
        float qy = std::abs(p.y - centre.y) - (halfSize.y - radius);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        float inside = std::min(std::max(qx, qy), 0.0f);
        return outside + inside - radius;
    };
}

Distance Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return Length({p.x - centre.x, p.y - centre.y}) - radius; };
}

Distance Capsule(Vector2 a, Vector2 b, float halfWidth) {
    return [=](Vector2 p) {
        Vector2 pa{p.x - a.x, p.y - a.y};
        Vector2 ba{b.x - a.x, b.y - a.y};
        float len2 = ba.x * ba.x + ba.y * ba.y;
        // Clamping h to the segment makes the round ends; when a and b coincide it stays 0 and the
        // shape is a disc.
        float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
        return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - halfWidth;
    };
}

Distance Trapezoid(Vector2 topCentre, float topHalfWidth, float bottomHalfWidth, float height,
                   float radius) {
    // Shrunk by the radius, then grown back: the corners come out round.
    float t = std::max(topHalfWidth - radius, 0.0f);
    float b = std::max(bottomHalfWidth - radius, 0.0f);
    // Keep height above twice the radius: h then stays positive, and so does k2k2, the divisor
    // below.
    float h = std::max(height * 0.5f - radius, 0.0f);
    Vector2 centre{topCentre.x, topCentre.y + height * 0.5f};
    return [=](Vector2 p) {
        // y points down, so the top edge is at -h and the bottom edge at +h.
        float px = std::abs(p.x - centre.x);
        float py = p.y - centre.y;
        // ca measures to the top or bottom edge, whichever is on the point's side; cb measures to
        // the slanted side, with s going from 0 at the bottom corner to 1 at the top one. The
        // nearer wins.
        Vector2 ca{px - std::min(px, py < 0 ? t : b), std::abs(py) - h};
        Vector2 k1{b, h};
        Vector2 k2{b - t, 2 * h};
        float k2k2 = k2.x * k2.x + k2.y * k2.y;
        float s = std::clamp(((k1.x - px) * k2.x + (k1.y - py) * k2.y) / k2k2, 0.0f, 1.0f);
        Vector2 cb{px - k1.x + k2.x * s, py - k1.y + k2.y * s};
        bool inside = cb.x < 0 && ca.y < 0;
        float d = std::sqrt(std::min(ca.x * ca.x + ca.y * ca.y, cb.x * cb.x + cb.y * cb.y));
        return (inside ? -d : d) - radius;
    };
}

Distance Polygon(std::vector<Vector2> points) {
    return [points = std::move(points)](Vector2 p) {
        if (points.size() < 3) return 1e9f;
        float best = 1e30f;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            Vector2 a = points[j], b = points[i];
            Vector2 e{b.x - a.x, b.y - a.y};
            Vector2 w{p.x - a.x, p.y - a.y};
            float len2 = e.x * e.x + e.y * e.y;
            float h = len2 > 0 ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.0f, 1.0f) : 0.0f;
            Vector2 q{w.x - e.x * h, w.y - e.y * h};
            best = std::min(best, q.x * q.x + q.y * q.y);
            // Crossings of a ray to the right decide inside, whatever the winding.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * e.x) {
                // An odd number of crossings means inside. The strict test on a.y and b.y keeps
                // the count's parity right when the ray meets a corner, and passes over level
                // edges, where b.y - a.y is zero.
                inside = !inside;
            }
        }
        float d = std::sqrt(best);
        return inside ? -d : d;
    };
}

Distance Union(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

Distance Intersect(Distance a, Distance b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}

Distance Subtract(Distance a, Distance b) {
    // Negating b turns it inside out: -3 in a and -2 in b give 2, which is outside.
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); };
}

Paint VerticalGradient(float y0, float y1, Color top, Color bottom) {
    return [=](Vector2 p) {
        float t = y1 != y0 ? std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        return Color::Lerp(top, bottom, t);
    };
}

Color Hex(const char* html) {
    Color c{1, 0, 1, 1};
    Color::TryParseHtml(html, c);
    return c;
}

}  // namespace content

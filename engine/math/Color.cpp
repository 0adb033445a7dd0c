/*
 * Implements the colour operations that need more than a one-line formula in the header: blending,
 * conversion between RGB and HSV, and building colours from bytes or hex text. The functions share
 * no state. RGBToHSV drops alpha, and HSVToRGB returns an alpha of 1.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/Mathf.h"

namespace engine {

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// A t outside [0,1] extrapolates past the end colours, in alpha too.
Color Color::LerpUnclamped(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

float Color::MaxColorComponent() const {
    return std::max({r, g, b});
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float max = std::max({c.r, c.g, c.b});
    float min = std::min({c.r, c.g, c.b});
    float delta = max - min;
    v = max;
    s = max > 0 ? delta / max : 0;
    // Greys have no hue, so 0 is reported; leaving here also avoids dividing by a zero delta.
    if (delta <= 0) {
        h = 0;
        return;
    }
    // Counts in sixths of the colour circle from the largest component. For (0.2, 0.4, 0.6) blue
    // is largest: 4 + (0.2 - 0.4) / 0.4 = 3.5, so h is about 0.583.
    float hue;
    if (max == c.r) {
        hue = (c.g - c.b) / delta;
    } else if (max == c.g) {
        hue = 2 + (c.b - c.r) / delta;
    } else {
        hue = 4 + (c.r - c.g) / delta;
    }
    hue /= 6;
    // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.083, which wraps to
    // 0.917.
    if (hue < 0) hue += 1;
    h = hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    // Wraps the hue, so 1.25 and -0.75 both mean 0.25.
    h = h - std::floor(h);
    s = Mathf::Clamp01(s);
    if (!hdr) v = Mathf::Clamp01(v);
    if (s == 0) return {v, v, v, 1};
    float sector = h * 6;
    // A tiny negative hue can round to exactly 1 when wrapped, making the sector 6; the remainder
    // takes it back to 0.
    int i = static_cast<int>(std::floor(sector)) % 6;
    float f = sector - std::floor(sector);
    // p is the lowest component, q falls and t rises across a sector. For h 0.583, s 0.667, v 0.6
    // the sector is 3 and f 0.5, giving p 0.2 and q 0.4, so the result is (0.2, 0.4, 0.6).
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

Color Color::FromRGBA32(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool Color::TryParseHtml(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') return false;
    size_t len = std::strlen(text + 1);
    if (len != 6 && len != 8) return false;
    // The last byte stays 255 for six digits, which makes the colour opaque.
    unsigned char bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < len / 2; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = text[1 + i * 2 + k];
            int digit;
            if (ch >= '0' && ch <= '9') {
                digit = ch - '0';
            } else if (ch >= 'a' && ch <= 'f') {
                digit = ch - 'a' + 10;
            } else if (ch >= 'A' && ch <= 'F') {
                digit = ch - 'A' + 10;
            } else {
                return false;
            }
            // The first digit ends up as the high one: "8F" gives 8 * 16 + 15 = 143.
            value = value * 16 + digit;
        }
        bytes[i] = static_cast<unsigned char>(value);
    }
    out = FromRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

}  // namespace engine

#pragma once

namespace engine {

/// Linear RGBA; components above 1 are allowed (high dynamic range).
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static Color Lerp(Color a, Color b, float t);
    static Color LerpUnclamped(Color a, Color b, float t);

    /// Hue, saturation and value each in [0,1]; an HDR colour's value may exceed 1.
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    /// With hdr false the result is clamped to [0,1]; with true a value above 1 scales the colour.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    /// 8-bit sRGB-agnostic conversions used by textures and pixel tests.
    static Color FromRGBA32(unsigned char r, unsigned char g, unsigned char b,
                            unsigned char a = 255);
    /// "#RRGGBB" or "#RRGGBBAA"; returns false and leaves out untouched on a malformed text.
    static bool TryParseHtml(const char* text, Color& out);
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float MaxColorComponent() const;
};

}  // namespace engine

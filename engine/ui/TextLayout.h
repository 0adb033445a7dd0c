#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Horizontal sizes of a face at one pixel size, as text layout needs them.
class GlyphMetricsSource {
public:
    virtual ~GlyphMetricsSource() = default;
    virtual float Advance(char32_t ch) = 0;
    virtual float Kerning(char32_t previous, char32_t next) = 0;
    virtual float lineHeight() const = 0;
    virtual float ascent() const = 0;
};

struct PlacedGlyph {
    char32_t ch = 0;
    /// Pen position from the line's start.
    float x = 0;
    int line = 0;
};

struct TextLine {
    /// Glyphs [begin, end) of the layout.
    size_t begin = 0;
    size_t end = 0;
    /// Up to the end of the last glyph that is not a space.
    float width = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    /// The widest line, and the lines' height with spacing between them.
    float width = 0;
    float height = 0;
};

/// Breaks at spaces to keep lines within `maxWidth` (0 or less: no wrapping) and at line feeds;
/// a word longer than a line breaks between letters. Spaces at a break are dropped.
TextLayoutResult LayoutText(std::u32string_view text, GlyphMetricsSource& metrics, float maxWidth,
                            float lineSpacing = 1);

/// Invalid bytes become U+FFFD; emoji presentation selectors are dropped.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine

#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/render/PixelBuffer.h"

struct _TTF_Font;

namespace engine {

/// One face at one pixel size, through SDL2_ttf. Sizes are whole pixels at 72 dpi, so a size is
/// the em in pixels. Main thread only.
class Font {
public:
    struct Metrics {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
    };
    /// A rendered glyph cropped to its ink; `left` is from the pen, `top` down from the line's
    /// top (the ascent line).
    struct Bitmap {
        PixelBuffer pixels;
        int left = 0;
        int top = 0;
    };

    /// Null, with a log line, when the file cannot be opened.
    static std::unique_ptr<Font> Open(const std::filesystem::path& file, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return pixelSize_; }
    int ascent() const;
    /// Negative: below the baseline.
    int descent() const;
    int lineSkip() const;

    bool HasGlyph(char32_t ch) const;
    std::optional<Metrics> GlyphMetrics(char32_t ch) const;
    int Kerning(char32_t previous, char32_t next) const;
    /// Straight alpha RGBA; white with coverage in alpha for plain faces, colours for colour
    /// faces. Empty pixels for blank glyphs (spaces).
    Bitmap Render(char32_t ch) const;

private:
    Font(_TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {}
    _TTF_Font* font_;
    int pixelSize_;
};

}  // namespace engine

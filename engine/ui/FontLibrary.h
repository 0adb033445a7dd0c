#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

namespace engine {

enum class FontStyle { Normal, Bold };

/// A glyph in the atlas, placed in pixels of the size it was asked at.
struct AtlasGlyph {
    /// Empty texture for blank glyphs.
    AtlasRegion region;
    float left = 0;
    /// Down from the line's top.
    float top = 0;
    float width = 0;
    float height = 0;
    /// Colour glyphs (emoji) keep their colours; plain ones take the text's.
    bool color = false;
};

/// The current runtime's fonts and glyph atlas: DejaVu Sans (regular and bold) for text, and
/// the colour emoji font for what DejaVu lacks. The emoji font has only bitmap strikes, so it is
/// opened at its one size and scaled.
class FontLibrary {
public:
    static constexpr int kEmojiStrike = 109;

    FontLibrary();
    ~FontLibrary();
    static FontLibrary& Current();

    /// Replaces a face's file (before first use of that face).
    void SetFontFile(FontStyle style, std::filesystem::path file);
    void SetEmojiFile(std::filesystem::path file);

    /// Null (logged once) when the file cannot be opened.
    Font* Get(FontStyle style, int pixelSize);
    Font* Emoji();
    GlyphAtlas& atlas() { return atlas_; }

    /// Rendered on first use; falls back to the emoji font, then to U+FFFD.
    const AtlasGlyph& Glyph(FontStyle style, int pixelSize, char32_t ch);
    /// Whether the emoji font draws `ch` for text of that style.
    bool IsEmoji(FontStyle style, int pixelSize, char32_t ch);

    /// Layout metrics of a style at a pixel size, emoji included.
    GlyphMetricsSource& Metrics(FontStyle style, int pixelSize);

private:
    class SizedMetrics;
    static uint64_t Key(int face, int size, char32_t ch) {
        return (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(size) << 32) | ch;
    }

    std::array<std::filesystem::path, 2> files_;
    std::filesystem::path emojiFile_;
    std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts_;
    std::unique_ptr<Font> emoji_;
    bool emojiTried_ = false;
    std::array<bool, 2> failed_{};
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    std::map<std::pair<int, int>, std::unique_ptr<SizedMetrics>> metrics_;
    GlyphAtlas atlas_;
};

/// `source` scaled by `scale` with an area filter (premultiplied, so edges keep their colour).
PixelBuffer DownscaleImage(const PixelBuffer& source, float scale);

}  // namespace engine

/*
 * Opens faces on demand and turns characters into atlas glyphs and layout metrics. Fonts and
 * metrics are cached by style and pixel size, glyphs by face, size and character, and a face that
 * failed to open is not tried again. Glyph and SizedMetrics both let IsEmoji choose the font, so
 * the space laid out matches what is drawn. Emoji come from a single strike, which DownscaleImage
 * shrinks to the text size.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Service.h"

namespace engine {

namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/";
// Follows the FontStyle values 0 and 1, so emoji glyphs never share a key with a text face.
constexpr int kEmojiFace = 2;
}  // namespace

// Measures text for one style and size. Line height and ascent are read once at construction,
// while advances are looked up per character on first use and then remembered.
class FontLibrary::SizedMetrics : public GlyphMetricsSource {
public:
    SizedMetrics(FontLibrary& library, FontStyle style, int size)
        : library_(library), style_(style), size_(size) {
        if (Font* font = library_.Get(style, size)) {
            lineHeight_ = static_cast<float>(font->lineSkip());
            ascent_ = static_cast<float>(font->ascent());
        } else {
            // Without a font, layout still gets plausible lines: size 20 gives a line height of 24
            // and an ascent of 20.
            lineHeight_ = static_cast<float>(size) * 1.2f;
            ascent_ = static_cast<float>(size);
        }
    }
    float Advance(char32_t ch) override {
        auto it = advances_.find(ch);
        if (it != advances_.end()) return it->second;
        float advance = 0;
        Font* font = library_.Get(style_, size_);
        // The zero width joiner takes no space, whatever glyph a font may have for it.
        if (ch == 0x200D) {
            advance = 0;
        } else if (library_.IsEmoji(style_, size_, ch)) {
            auto m = library_.Emoji()->GlyphMetrics(ch);
            // Strike advances shrink with the picture and round to whole pixels: 136 at size 32 is
            // 136 * 32 / 109 = 39.9, so 40.
            float scale = static_cast<float>(size_) / kEmojiStrike;
            advance = m ? std::round(static_cast<float>(m->advance) * scale) : 0;
        } else if (font != nullptr) {
            // U+FFFD is measured for characters neither font has, the same substitute that Glyph
            // renders.
            auto m = font->GlyphMetrics(font->HasGlyph(ch) ? ch : 0xFFFD);
            advance = m ? static_cast<float>(m->advance) : 0;
        }
        advances_[ch] = advance;
        return advance;
    }
    float Kerning(char32_t previous, char32_t next) override {
        if (previous < 0x80 && next < 0x80) {
            Font* font = library_.Get(style_, size_);
            return font != nullptr ? static_cast<float>(font->Kerning(previous, next)) : 0;
        }
        return 0;
    }
    float lineHeight() const override { return lineHeight_; }
    float ascent() const override { return ascent_; }

private:
    FontLibrary& library_;
    FontStyle style_;
    int size_;
    float lineHeight_ = 0;
    float ascent_ = 0;
    std::unordered_map<char32_t, float> advances_;
};

FontLibrary::FontLibrary()
    : files_{std::filesystem::path(kFontFolder) / "dejavu/DejaVuSans.ttf",
             std::filesystem::path(kFontFolder) / "dejavu/DejaVuSans-Bold.ttf"},
      emojiFile_(std::filesystem::path(kFontFolder) / "noto/NotoColorEmoji.ttf"),
      atlas_(1024) {}

FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Current() {
    return Service<FontLibrary>();
}

// Changes only the path. Sizes already open keep their font and a failed face stays failed, which
// is why this must come before the first use.
void FontLibrary::SetFontFile(FontStyle style, std::filesystem::path file) {
    files_[static_cast<size_t>(style)] = std::move(file);
}

void FontLibrary::SetEmojiFile(std::filesystem::path file) {
    emojiFile_ = std::move(file);
}

// The library owns the font. Entries are never removed, so the pointer stays valid as long as the
// library does.
Font* FontLibrary::Get(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(static_cast<int>(style), pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    // One log line per face, not one per size asked for.
    if (failed_[static_cast<size_t>(style)]) return nullptr;
    auto font = Font::Open(files_[static_cast<size_t>(style)], pixelSize);
    if (font == nullptr) {
        failed_[static_cast<size_t>(style)] = true;
        return nullptr;
    }
    return (fonts_[key] = std::move(font)).get();
}

Font* FontLibrary::Emoji() {
    // The flag is set whether or not the open succeeds, so a missing file is tried and logged
    // once.
    if (!emojiTried_) {
        emojiTried_ = true;
        emoji_ = Font::Open(emojiFile_, kEmojiStrike);
    }
    return emoji_.get();
}

// The text font wins wherever it has the glyph. Characters below U+2000 never go to the emoji
// font, even if it has them, so digits and Latin letters stay in the text face.
bool FontLibrary::IsEmoji(FontStyle style, int pixelSize, char32_t ch) {
    if (ch < 0x2000) return false;
    Font* font = Get(style, pixelSize);
    if (font != nullptr && font->HasGlyph(ch)) return false;
    Font* emoji = Emoji();
    return emoji != nullptr && emoji->HasGlyph(ch);
}

// The reference survives later calls: glyphs are never erased, and an unordered_map keeps its
// elements in place when it grows.
const AtlasGlyph& FontLibrary::Glyph(FontStyle style, int pixelSize, char32_t ch) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    bool emoji = IsEmoji(style, pixelSize, ch);
    // The clamp to 1000 keeps the size inside the 24 bits Key leaves between the character and the
    // face.
    uint64_t key = Key(emoji ? kEmojiFace : static_cast<int>(style), pixelSize, ch);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    AtlasGlyph glyph;
    if (emoji) {
        Font::Bitmap bitmap = Emoji()->Render(ch);
        float scale = static_cast<float>(pixelSize) / kEmojiStrike;
        PixelBuffer small = DownscaleImage(bitmap.pixels, scale);
        // Add refuses an empty picture, so a blank glyph keeps a region without a texture.
        if (auto region = atlas_.Add(small)) glyph.region = *region;
        glyph.left = static_cast<float>(bitmap.left) * scale;
        // Emoji sit on the text's baseline: the strike's ascent scaled to the text's.
        Font* font = Get(style, pixelSize);
        // With a text ascent of 30, a scaled emoji ascent of 28 and no empty rows above the ink,
        // top is 2.
        float textAscent =
            font != nullptr ? static_cast<float>(font->ascent()) : static_cast<float>(pixelSize);
        float emojiAscent = static_cast<float>(Emoji()->ascent()) * scale;
        glyph.top = textAscent - emojiAscent + static_cast<float>(bitmap.top) * scale;
        // Taken from the scaled picture, whose sides were rounded, so the quad matches the atlas
        // region pixel for pixel.
        glyph.width = static_cast<float>(small.width);
        glyph.height = static_cast<float>(small.height);
        glyph.color = true;
    } else if (Font* font = Get(style, pixelSize)) {
        Font::Bitmap bitmap = font->Render(font->HasGlyph(ch) ? ch : 0xFFFD);
        if (auto region = atlas_.Add(bitmap.pixels)) glyph.region = *region;
        glyph.left = static_cast<float>(bitmap.left);
        glyph.top = static_cast<float>(bitmap.top);
        glyph.width = static_cast<float>(bitmap.pixels.width);
        glyph.height = static_cast<float>(bitmap.pixels.height);
    }
    // When no font could be opened, the empty glyph is stored too.
    return glyphs_[key] = glyph;
}

GlyphMetricsSource& FontLibrary::Metrics(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(static_cast<int>(style), pixelSize);
    auto& slot = metrics_[key];
    if (slot == nullptr) slot = std::make_unique<SizedMetrics>(*this, style, pixelSize);
    return *slot;
}

// Each output pixel averages the source area beneath it. Colours are summed times alpha and
// divided by the alpha sum at the end, so transparent neighbours do not darken edges. It never
// enlarges: a scale of 1 or more, or not above 0, returns the source unchanged.
PixelBuffer DownscaleImage(const PixelBuffer& source, float scale) {
    if (source.Empty() || scale >= 1 || scale <= 0) return source;
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.width) * scale)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.height) * scale)));
    PixelBuffer out(w, h);
    // Steps come from the rounded size, not from scale, so the output grid spans the whole source:
    // 109 pixels at 0.3 become 33, a step of about 3.3.
    float sx = static_cast<float>(source.width) / static_cast<float>(w);
    float sy = static_cast<float>(source.height) / static_cast<float>(h);
    for (int y = 0; y < h; ++y) {
        float y0 = static_cast<float>(y) * sy, y1 = y0 + sy;
        for (int x = 0; x < w; ++x) {
            float x0 = static_cast<float>(x) * sx, x1 = x0 + sx;
            float sum[4] = {0, 0, 0, 0};
            float area = 0;
            // Partly covered pixels count by their overlap: a span from 1.5 to 3 takes pixel 1
            // with weight 0.5 and pixel 2 with weight 1.
            for (int py = static_cast<int>(y0); py < static_cast<int>(std::ceil(y1)); ++py) {
                float wy =
                    std::min(y1, static_cast<float>(py + 1)) - std::max(y0, static_cast<float>(py));
                for (int px = static_cast<int>(x0); px < static_cast<int>(std::ceil(x1)); ++px) {
                    float wx = std::min(x1, static_cast<float>(px + 1)) -
                               std::max(x0, static_cast<float>(px));
                    float weight = wx * wy;
                    auto p = source.Pixel(px, py);
                    float a = static_cast<float>(p[3]) / 255.0f;
                    for (int c = 0; c < 3; ++c) sum[c] += static_cast<float>(p[c]) * a * weight;
                    sum[3] += a * weight;
                    area += weight;
                }
            }
            float alpha = area > 0 ? sum[3] / area : 0;
            std::array<uint8_t, 4> rgba{0, 0, 0, 0};
            // A fully transparent area has no alpha to divide by and stays black. One opaque red
            // and one clear pixel of equal weight give red 255 with alpha 128.
            if (sum[3] > 0) {
                for (int c = 0; c < 3; ++c) {
                    rgba[c] = static_cast<uint8_t>(std::clamp(sum[c] / sum[3], 0.0f, 255.0f));
                }
            }
            rgba[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
            out.SetPixel(x, y, rgba);
        }
    }
    return out;
}

}  // namespace engine

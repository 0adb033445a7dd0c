/*
 * Turns an emoji character into a square picture with a margin, stamping the glyph twice: first as
 * a shadow, then in colour. When Glyph comes back empty, the picture is still made at the same
 * size, with a disc instead and a warning in the log.
 */
#include "content/templates/EmojiPicture.h"

#include <algorithm>

#include "content/pictures/PictureCanvas.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

namespace content::templates {

namespace {

// Room around the emoji for its shadow.
constexpr float kPadding = 0.08f;

// An empty buffer stands for every failure: no text, no emoji font, no such glyph, or a bitmap
// without size.
engine::PixelBuffer Glyph(const std::string& utf8, int pixels) {
    std::u32string text = engine::DecodeUtf8(utf8);
    engine::Font* font = engine::FontLibrary::Current().Emoji();
    if (text.empty() || font == nullptr || !font->HasGlyph(text.front())) return {};
    engine::Font::Bitmap bitmap = font->Render(text.front());
    const int tallest = std::max(bitmap.pixels.width, bitmap.pixels.height);
    if (tallest <= 0) return {};
    // Scaling by the longer side keeps the proportions: 128 by 64 at `pixels` 64 gives a factor of
    // 0.5, so 64 by 32.
    return engine::DownscaleImage(bitmap.pixels, static_cast<float>(pixels) / tallest);
}

}  // namespace

engine::PixelBuffer EmojiPicture(const std::string& utf8, int pixels) {
    // Truncated to whole pixels: 110 gives a pad of 8 and a side of 126, and sizes below 13 get no
    // margin.
    const int pad = static_cast<int>(pixels * kPadding);
    const int side = pixels + 2 * pad;
    PictureCanvas canvas(side, side);
    engine::PixelBuffer glyph = Glyph(utf8, pixels);
    if (glyph.Empty()) {
        engine::Log::Warning("EmojiPicture: no emoji for \"" + utf8 + "\"; drawn as a disc");
        const float r = pixels * 0.42f;
        canvas.Fill(Circle({side * 0.5f, side * 0.5f}, r), Hex("#F2A33A"));
        canvas.Fill(Circle({side * 0.42f, side * 0.4f}, r * 0.3f), engine::Color{1, 1, 1, 0.5f});
        return canvas.Take();
    }
    const engine::Vector2 at{(side - glyph.width) * 0.5f, (side - glyph.height) * 0.5f};
    // The shadow: the emoji's own shape, dark and a little lower.
    canvas.Stamp(glyph, at + engine::Vector2{0, pad * 0.6f}, engine::Color{0.15f, 0.08f, 0, 0.28f});
    canvas.Stamp(glyph, at);
    return canvas.Take();
}

}  // namespace content::templates

/*
 * Turns the first code point of a string into a sprite. The emoji font renders it at its fixed
 * strike, an area filter shrinks it, and the shared glyph atlas stores it. Sprites and failed
 * lookups are both kept per code point and clamped size, so a repeated request ends at the map.
 */
#include "engine/ui/Emoji.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

namespace engine {

namespace {
struct EmojiCache {
    std::map<std::pair<char32_t, int>, std::shared_ptr<const UiSprite>> sprites;
};
}  // namespace

std::shared_ptr<const UiSprite> EmojiSprite(std::string_view utf8, int pixelSize) {
    std::u32string text = DecodeUtf8(utf8);
    if (text.empty()) {
        Log::Warning("EmojiSprite: empty text");
        return nullptr;
    }
    // Clamped before the key is built, so requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto key = std::make_pair(text.front(), pixelSize);
    auto& cache = Service<EmojiCache>().sprites;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    FontLibrary& library = FontLibrary::Current();
    Font* font = library.Emoji();
    if (font == nullptr || !font->HasGlyph(text.front())) {
        Log::Warning("EmojiSprite: no emoji for \"" + std::string(utf8) + "\"");
        // Caching the null keeps this warning to one per character and size.
        return cache[key] = nullptr;
    }
    Font::Bitmap bitmap = font->Render(text.front());
    float strike = static_cast<float>(font->ascent() - font->descent());
    PixelBuffer picture = DownscaleImage(bitmap.pixels, static_cast<float>(pixelSize) / strike);
    auto region = library.atlas().Add(picture);
    if (!region) return cache[key] = nullptr;
    auto sprite = std::make_shared<UiSprite>();
    sprite->texture = region->texture;
    float w = static_cast<float>(region->texture->Width());
    float h = static_cast<float>(region->texture->Height());
    // The region's v extent is negative, so adding it gives the top edge: a picture 20 tall at row
    // 10 has 30 - 20 = 10.
    sprite->rect = {region->uv.x * w, (region->uv.y + region->uv.height) * h,
                    static_cast<float>(region->width), static_cast<float>(region->height)};
    return cache[key] = sprite;
}

}  // namespace engine

/*
 * Wraps one SDL2_ttf face: opening it, querying its metrics and rendering single glyphs to cropped
 * RGBA pictures. Each Font made by Open holds one TTF_Init count, which its destructor gives back.
 * Metric queries go straight to the library, while Render copies the ink out of a temporary
 * surface and frees it.
 */
#include "engine/ui/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Font> Font::Open(const std::filesystem::path& file, int pixelSize) {
    if (pixelSize < 1) {
        Log::Warning("Font: size " + std::to_string(pixelSize) + " is too small; using 1");
        pixelSize = 1;
    }
    // SDL2_ttf counts its users, so every font holds the library open.
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font: cannot start SDL2_ttf: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Error("Font: cannot open " + file.string() + ": " + TTF_GetError());
        // No Font exists to give back the count taken above, so it is released here.
        TTF_Quit();
        return nullptr;
    }
    return std::unique_ptr<Font>(new Font(font, pixelSize));
}

// The face is closed first, because the last TTF_Quit shuts down the library it belongs to.
Font::~Font() {
    TTF_CloseFont(font_);
    TTF_Quit();
}

int Font::ascent() const {
    return TTF_FontAscent(font_);
}

int Font::descent() const {
    return TTF_FontDescent(font_);
}

int Font::lineSkip() const {
    return TTF_FontLineSkip(font_);
}

bool Font::HasGlyph(char32_t ch) const {
    return TTF_GlyphIsProvided32(font_, ch) != 0;
}

std::optional<Font::Metrics> Font::GlyphMetrics(char32_t ch) const {
    Metrics m;
    if (TTF_GlyphMetrics32(font_, ch, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0) {
        return std::nullopt;
    }
    return m;
}

int Font::Kerning(char32_t previous, char32_t next) const {
    return TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
}

Font::Bitmap Font::Render(char32_t ch) const {
    Bitmap out;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) return out;
    // On little-endian machines this format lies in memory as R, G, B, A, the byte order that the
    // reads below use.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) return out;
    SDL_LockSurface(rgba);
    const auto* base = static_cast<const uint8_t*>(rgba->pixels);
    auto alphaAt = [&](int x, int y) { return base[y * rgba->pitch + x * 4 + 3]; };
    // The box starts inverted. Without any ink x1 stays -1, below x0, so the crop is skipped and
    // the pixels stay empty.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 >= x0) {
        out.pixels = PixelBuffer(x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y) {
            // Rows are stepped by pitch, since a surface row may be padded beyond its width times
            // 4.
            const uint8_t* row = base + y * rgba->pitch;
            for (int x = x0; x <= x1; ++x) {
                const uint8_t* p = row + x * 4;
                out.pixels.SetPixel(x - x0, y - y0, {p[0], p[1], p[2], p[3]});
            }
        }
        // The surface starts at the pen, or left of it for glyphs that reach back.
        auto metrics = GlyphMetrics(ch);
        // With minX -2 and ink from column 0, left becomes -2. With minX 3 the surface starts at
        // the pen, so ink from column 3 gives left 3.
        int surfaceLeft = metrics ? std::min(metrics->minX, 0) : 0;
        out.left = surfaceLeft + x0;
        out.top = y0;
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine

/*
 * Packs pictures into square pages, left to right along shelves as tall as their tallest picture,
 * then on a new shelf, then on a new page. Add writes only to a page's pixels in memory and marks
 * it dirty. Flush passes dirty pages to their textures, so it must run before newly added pictures
 * are drawn. Space is never reclaimed.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine {

namespace {
// Transparent pixels between neighbours, so linear filtering never bleeds one into another.
constexpr int kGutter = 1;
}  // namespace

// The minimum of 64 guarantees room for the white patch and its gutters, so the region
// dereferenced below always exists.
GlyphAtlas::GlyphAtlas(int pageSize) : size_(std::max(pageSize, 64)) {
    PixelBuffer white(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) white.SetPixel(x, y, {255, 255, 255, 255});
    }
    auto region = Add(white);
    white_ = *region;
    // Only the middle of the patch, so filtering never reaches the gutter.
    float du = 1.0f / static_cast<float>(size_);
    // The uv origin is the patch's lower-left corner and v grows downwards, so moving up to the
    // centre subtracts.
    white_.uv = {white_.uv.x + 2 * du, white_.uv.y - 2 * du, 0, 0};
}

// The reference holds only until the next page is added, since the vector may move its pages.
GlyphAtlas::Page& GlyphAtlas::NewPage() {
    Page page;
    page.pixels = PixelBuffer(size_, size_);
    page.texture = ImageTexture::Make(page.pixels);
    pages_.push_back(std::move(page));
    return pages_.back();
}

// Tries the current shelf first, letting it grow: a shelf 10 tall becomes 20 for a picture that
// high. Otherwise it needs height for a new shelf below; Add has already checked the width.
bool GlyphAtlas::Fits(const Page& page, int width, int height, int size) {
    if (page.cursorX + width <= size && page.shelfY + std::max(page.shelfHeight, height) <= size) {
        return true;
    }
    return page.shelfY + page.shelfHeight + height <= size;
}

std::optional<AtlasRegion> GlyphAtlas::Add(const PixelBuffer& picture) {
    int w = picture.width + 2 * kGutter;
    int h = picture.height + 2 * kGutter;
    if (picture.Empty() || w > size_ || h > size_) return std::nullopt;
    Page* page = nullptr;
    for (Page& p : pages_) {
        if (Fits(p, w, h, size_)) {
            page = &p;
            break;
        }
    }
    if (page == nullptr) page = &NewPage();
    // The page passed Fits, so failing the current-shelf test here means a new shelf has room.
    if (page->cursorX + w > size_ || page->shelfY + std::max(page->shelfHeight, h) > size_) {
        page->shelfY += page->shelfHeight;
        page->shelfHeight = 0;
        page->cursorX = 0;
    }
    int x = page->cursorX + kGutter;
    int y = page->shelfY + kGutter;
    for (int row = 0; row < picture.height; ++row) {
        std::copy_n(
            picture.pixels.begin() + static_cast<ptrdiff_t>(row) * picture.width * 4,
            picture.width * 4,
            page->pixels.pixels.begin() + (static_cast<ptrdiff_t>(y + row) * size_ + x) * 4);
    }
    page->cursorX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    page->dirty = true;
    float s = static_cast<float>(size_);
    AtlasRegion region;
    region.texture = page->texture;
    // Rows count from the top, so the picture's bottom row is the larger v.
    region.uv = {static_cast<float>(x) / s, static_cast<float>(y + picture.height) / s,
                 static_cast<float>(picture.width) / s, -static_cast<float>(picture.height) / s};
    region.width = picture.width;
    region.height = picture.height;
    return region;
}

void GlyphAtlas::Flush() {
    for (Page& page : pages_) {
        if (!page.dirty) continue;
        page.texture->SetImage(page.pixels);
        page.dirty = false;
    }
}

}  // namespace engine

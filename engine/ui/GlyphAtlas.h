#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/graphics/ImageTexture.h"
#include "engine/render/PixelBuffer.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Where a picture landed in an atlas.
struct AtlasRegion {
    std::shared_ptr<Texture> texture;
    /// Texture coordinates of the lower-left corner and their extent.
    Rect uv;
    int width = 0;
    int height = 0;
};

/// Small pictures (glyphs, icons, a white block for plain colours) packed into shared pages, so
/// a screen of text, icons and panels draws from one texture. Pages are uploaded when drawn.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024);

    /// Null for an empty picture or one larger than a page.
    std::optional<AtlasRegion> Add(const PixelBuffer& picture);
    /// A solid white patch on the first page; sample its centre for plain colours.
    const AtlasRegion& white() const { return white_; }
    /// Sends changed pages to their textures.
    void Flush();
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        PixelBuffer pixels;
        std::shared_ptr<ImageTexture> texture;
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
        bool dirty = true;
    };
    Page& NewPage();
    static bool Fits(const Page& page, int width, int height, int size);

    int size_;
    std::vector<Page> pages_;
    AtlasRegion white_;
};

}  // namespace engine

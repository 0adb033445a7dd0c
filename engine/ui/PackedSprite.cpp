/*
 * Copies a picture into the atlas shared with the fonts and describes the copied region as a
 * sprite on the atlas's texture, or gives the picture a texture of its own when the atlas returns
 * no region.
 */
#include "engine/ui/PackedSprite.h"

#include "engine/core/Log.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

std::shared_ptr<UiSprite> PackedSprite(const PixelBuffer& picture, SpriteBorder border,
                                       float pixelsPerUnit) {
    auto region = FontLibrary::Current().atlas().Add(picture);
    if (!region) {
        Log::Warning("PackedSprite: a " + std::to_string(picture.width) + " x " +
                     std::to_string(picture.height) + " picture does not fit the atlas");
        return UiSprite::Make(ImageTexture::Make(picture), border, pixelsPerUnit);
    }
    auto sprite = std::make_shared<UiSprite>();
    sprite->texture = region->texture;
    // The region's uv is a fraction of the texture, so it is scaled to pixels: 0.25 across a
    // 1024-wide texture is pixel 256.
    float w = static_cast<float>(region->texture->Width());
    float h = static_cast<float>(region->texture->Height());
    // The region's uv holds its bottom row first; the sprite counts rows from the top.
    sprite->rect = {region->uv.x * w, (region->uv.y + region->uv.height) * h,
                    static_cast<float>(region->width), static_cast<float>(region->height)};
    sprite->border = border;
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return sprite;
}

}  // namespace engine

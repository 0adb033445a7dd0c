/*
 * Turns a picture given in texture pixels, with rows counted from the top, into texture
 * coordinates and alpha samples measured from the lower left. Both uv queries share one helper and
 * differ only in the border they cut off. Alpha sampling works on image textures alone, since it
 * needs the pixels in memory.
 */
#include "engine/ui/UiSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/RenderTexture.h"

namespace engine {

std::shared_ptr<UiSprite> UiSprite::Make(std::shared_ptr<Texture> texture, SpriteBorder border,
                                         float pixelsPerUnit) {
    auto sprite = std::make_shared<UiSprite>();
    if (texture != nullptr) {
        sprite->rect = {0, 0, static_cast<float>(texture->Width()),
                        static_cast<float>(texture->Height())};
    }
    sprite->texture = std::move(texture);
    sprite->border = border;
    // Zero or negative values fall back to 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return sprite;
}

Vector2 UiSprite::size() const {
    // Both sides must be positive for the rectangle to count; otherwise the whole texture does.
    if (rect.width > 0 && rect.height > 0) return rect.size();
    if (texture != nullptr) {
        return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    }
    return {1, 1};
}

namespace {

Rect UvOf(const UiSprite& s, float left, float bottom, float right, float top) {
    // Without a texture the picture is all of an imagined one (plain colours need no uv).
    Vector2 size = s.size();
    // At least 1, so an empty texture does not cause a division by zero below.
    float w = s.texture != nullptr ? static_cast<float>(std::max(s.texture->Width(), 1)) : size.x;
    float h = s.texture != nullptr ? static_cast<float>(std::max(s.texture->Height(), 1)) : size.y;
    Rect r = s.rect.width > 0 && s.rect.height > 0 ? s.rect : Rect{0, 0, w, h};
    float u0 = (r.x + left) / w;
    float u1 = (r.xMax() - right) / w;
    // Rows count from the top, so the picture's bottom is the larger v.
    float vBottom = (r.yMax() - bottom) / h;
    float vTop = (r.y + top) / h;
    // A render texture holds its top at v = 1.
    if (dynamic_cast<const RenderTexture*>(s.texture.get()) != nullptr) {
        vBottom = 1 - vBottom;
        vTop = 1 - vTop;
    }
    // The height is usually negative: a whole image texture has vBottom 1 and vTop 0, giving an
    // extent of -1. For a render texture the flip makes it 0 and +1.
    return {u0, vBottom, u1 - u0, vTop - vBottom};
}

}  // namespace

Rect UiSprite::outerUv() const {
    return UvOf(*this, 0, 0, 0, 0);
}

Rect UiSprite::innerUv() const {
    // A 100 pixel wide picture with borders 10 left and 20 right gives u from 0.1 with an extent
    // of 0.7.
    return UvOf(*this, border.left, border.bottom, border.right, border.top);
}

float UiSprite::SampleAlpha(Vector2 normalized) const {
    const auto* image = dynamic_cast<const ImageTexture*>(texture.get());
    if (image == nullptr || image->image().Empty()) return 1;
    const PixelBuffer& pixels = image->image();
    Rect r = rect.width > 0 && rect.height > 0
                 ? rect
                 : Rect{0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    // Pixel centres sit at half steps; rows from the top.
    float px = r.x + std::clamp(normalized.x, 0.0f, 1.0f) * r.width - 0.5f;
    float py = r.yMax() - std::clamp(normalized.y, 0.0f, 1.0f) * r.height - 0.5f;
    // With a width of 4, x = 0.5 gives px = 1.5, so columns 1 and 2 count half each. Floor is
    // needed because x = 0 gives -0.5, which a plain cast would round to 0 instead of -1, leaving
    // a negative fraction.
    int x0 = static_cast<int>(std::floor(px));
    int y0 = static_cast<int>(std::floor(py));
    float fx = px - static_cast<float>(x0);
    float fy = py - static_cast<float>(y0);
    auto alpha = [&](int x, int y) {
        // At the image's edges one neighbour lies outside; clamping repeats the edge pixel.
        x = std::clamp(x, 0, pixels.width - 1);
        y = std::clamp(y, 0, pixels.height - 1);
        return static_cast<float>(pixels.Pixel(x, y)[3]) / 255.0f;
    };
    float top = alpha(x0, y0) * (1 - fx) + alpha(x0 + 1, y0) * fx;
    float bottom = alpha(x0, y0 + 1) * (1 - fx) + alpha(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

}  // namespace engine

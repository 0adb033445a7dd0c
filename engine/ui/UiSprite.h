#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"

namespace engine {

/// Widths in pixels of a picture's four edges.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool Any() const { return left != 0 || bottom != 0 || right != 0 || top != 0; }
};

/// A picture for the interface: part of a texture, with the nine-slice border that stays
/// unstretched and the transparent padding around what is drawn.
struct UiSprite {
    /// Null draws white.
    std::shared_ptr<Texture> texture;
    /// Pixels of the texture, counting rows from the top as images are stored; a zero size
    /// means the whole texture.
    Rect rect;
    SpriteBorder border;
    SpriteBorder padding;
    float pixelsPerUnit = 100;

    /// The whole texture as one picture.
    static std::shared_ptr<UiSprite> Make(std::shared_ptr<Texture> texture,
                                          SpriteBorder border = {}, float pixelsPerUnit = 100);

    /// Pixel size of the picture (1 x 1 without a texture).
    Vector2 size() const;
    /// Texture coordinates of the picture's lower-left corner and their extent.
    Rect outerUv() const;
    /// The same inside the border.
    Rect innerUv() const;
    /// Bilinear alpha at picture coordinates (0..1 from the lower-left); 1 when the pixels are
    /// not readable (textures made on the device).
    float SampleAlpha(Vector2 normalized) const;
};

}  // namespace engine

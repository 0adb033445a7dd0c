#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

/// A picture cut from a texture: rect in pixels, pivot in 0..1 of the rect.
struct Sprite {
    std::shared_ptr<Texture> texture;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    /// Size in world units at scale 1.
    Vector2 worldSize() const {
        return pixelsPerUnit > 0 ? Vector2{width / pixelsPerUnit, height / pixelsPerUnit}
                                 : Vector2{};
    }
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

/// What a renderer needs to draw a sprite; draws nothing by itself.
class SpriteRenderer final : public Component {
public:
    SpriteRenderer() { SkipFrameCallbacks(); }

    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    /// World-space motion streak: the picture reaches further back, against this vector's
    /// direction, by its length. Zero draws the picture as it is.
    Vector2 stretch{0, 0};
    /// The picture is drawn this many times its own size, about its pivot.
    float pictureScale = 1;

    /// Drawn this frame: enabled on an active object with a sprite, and not culled by a camera.
    bool isVisible() const { return isActiveAndEnabled() && sprite != nullptr && !culled_; }
    /// Set by the renderer after culling.
    void SetCulled(bool culled) { culled_ = culled; }

private:
    bool culled_ = false;
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// Draws the MeshFilter's mesh of its object with a material. Copies share the material, like a
/// material asset shared by several objects.
class MeshRenderer : public Component {
public:
    MeshRenderer() { SkipFrameCallbacks(); }
    std::shared_ptr<Material> material;
    int sortingOrder = 0;
    BlendMode blendMode = BlendMode::Alpha;
    /// Set by the renderer: a camera drew it in the last frame.
    bool isVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

private:
    bool visible_ = false;
};

}  // namespace engine

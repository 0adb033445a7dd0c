#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

/// An off-screen colour buffer (RGBA8 texture) with an optional depth buffer.
/// Its colour texture follows the GL convention: v = 1 is the top of what was drawn.
class RenderTarget {
public:
    RenderTarget(std::shared_ptr<Texture> color, bool hasDepth)
        : color_(std::move(color)), hasDepth_(hasDepth) {}
    virtual ~RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return color_->Width(); }
    int Height() const { return color_->Height(); }
    bool HasDepth() const { return hasDepth_; }
    /// Stays the same object when the target is re-created, so materials keep pointing at it.
    const std::shared_ptr<Texture>& ColorTexture() const { return color_; }

protected:
    void SetHasDepth(bool hasDepth) { hasDepth_ = hasDepth; }

private:
    std::shared_ptr<Texture> color_;
    bool hasDepth_;
};

}  // namespace engine

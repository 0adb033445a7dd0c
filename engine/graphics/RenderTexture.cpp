/*
 * Holds a size and depth as plain data and creates the device target on demand. Resizing only
 * drops the target; the next Acquire builds it at the new size.
 */
#include "engine/graphics/RenderTexture.h"

#include <algorithm>

namespace engine {

// Depth is rounded up to 16 and capped at 24: 8 becomes 16, 32 becomes 24.
RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture(std::max(width, 1), std::max(height, 1), TextureFilter::Linear, TextureWrap::Clamp),
      depth_(depth <= 0 ? 0 : (depth <= 16 ? 16 : 24)) {}

void RenderTexture::Release() {
    target_.reset();
    owner_ = nullptr;
}

void RenderTexture::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // An unchanged size keeps the target and its picture.
    if (width == Width() && height == Height()) return;
    Texture::SetSize(width, height);
    Release();
}

const std::shared_ptr<RenderTarget>& RenderTexture::Acquire(RenderDevice& device) {
    // Buffers belong to the device that made them, so another device gets a new target.
    if (target_ == nullptr || owner_ != &device) {
        target_ = device.CreateRenderTarget(Width(), Height(), depth_ > 0, Filter());
        owner_ = &device;
    }
    return target_;
}

}  // namespace engine

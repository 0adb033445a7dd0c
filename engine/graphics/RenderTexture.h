#pragma once

#include <memory>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {

/// A texture that cameras draw into: RGBA8 colour with an optional depth buffer. It is plain data
/// until it is first used: the renderer allocates its device buffers then, so scene code may make
/// and bind one without a device. It is a Texture, so a material can sample it by name; the
/// renderer swaps in the device's colour buffer when it draws.
class RenderTexture : public Texture {
public:
    /// `depth` in bits: 0 for none, 16 or 24 (any other value above 0 counts as 24).
    RenderTexture(int width, int height, int depth = 24);

    int depth() const { return depth_; }
    /// True while the device buffers exist.
    bool IsCreated() const { return target_ != nullptr; }
    /// Drops the device buffers; the next use re-creates them, with empty contents.
    void Release();
    /// Changes the size; the buffers are re-created at the next use. Sizes below 1 become 1.
    void SetSize(int width, int height);

    /// The device buffers, made on the first call after construction or Release().
    const std::shared_ptr<RenderTarget>& Acquire(RenderDevice& device);
    /// Null until Acquire().
    const std::shared_ptr<RenderTarget>& target() const { return target_; }

private:
    int depth_;
    std::shared_ptr<RenderTarget> target_;
    const RenderDevice* owner_ = nullptr;
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {

/// A texture made from pixels in memory (procedural pictures, decoded PNGs) that content code can
/// create without a device; the renderer uploads it the first time it is drawn.
class ImageTexture : public Texture {
public:
    explicit ImageTexture(PixelBuffer image, TextureFilter filter = TextureFilter::Linear,
                          TextureWrap wrap = TextureWrap::Clamp);
    static std::shared_ptr<ImageTexture> Make(PixelBuffer image,
                                              TextureFilter filter = TextureFilter::Linear,
                                              TextureWrap wrap = TextureWrap::Clamp) {
        return std::make_shared<ImageTexture>(std::move(image), filter, wrap);
    }

    const PixelBuffer& image() const { return image_; }
    /// Replaces the pixels; uploaded again at the next draw.
    void SetImage(PixelBuffer image);

    /// The device's copy, uploaded on first use and after SetImage().
    const std::shared_ptr<Texture>& Acquire(RenderDevice& device);

private:
    PixelBuffer image_;
    std::shared_ptr<Texture> uploaded_;
    const RenderDevice* owner_ = nullptr;
    bool dirty_ = true;
};

/// The texture a device can sample for `texture`: the device buffers of a RenderTexture, the
/// upload of an ImageTexture, or the texture itself.
std::shared_ptr<Texture> ResolveTexture(RenderDevice& device,
                                        const std::shared_ptr<Texture>& texture);

}  // namespace engine

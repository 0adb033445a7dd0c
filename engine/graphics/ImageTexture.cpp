/*
 * Holds pixels in memory and uploads them to a device on demand. SetImage only marks the device
 * copy as outdated; Acquire creates or refreshes it when asked, and ResolveTexture chooses the
 * source by the texture's runtime type.
 */
#include "engine/graphics/ImageTexture.h"

#include "engine/graphics/RenderTexture.h"

namespace engine {

// The base class is initialised before image_, so the size is read before the pixels are moved
// away. An empty image counts as 1 by 1.
ImageTexture::ImageTexture(PixelBuffer image, TextureFilter filter, TextureWrap wrap)
    : Texture(image.Empty() ? 1 : image.width, image.Empty() ? 1 : image.height, filter, wrap),
      image_(std::move(image)) {}

void ImageTexture::SetImage(PixelBuffer image) {
    image_ = std::move(image);
    SetSize(image_.Empty() ? 1 : image_.width, image_.Empty() ? 1 : image_.height);
    dirty_ = true;
}

const std::shared_ptr<Texture>& ImageTexture::Acquire(RenderDevice& device) {
    // The cached texture belongs to one device, so another device causes a new upload.
    if (uploaded_ == nullptr || owner_ != &device) {
        uploaded_ = image_.Empty() ? device.CreateTexture(1, 1, {}, Filter(), Wrap())
                                   : device.CreateTexture(image_, Filter(), Wrap());
        owner_ = &device;
        dirty_ = false;
    } else if (dirty_) {
        if (!image_.Empty())
            device.UpdateTexture(*uploaded_, image_.width, image_.height, image_.pixels);
        dirty_ = false;
    }
    return uploaded_;
}

std::shared_ptr<Texture> ResolveTexture(RenderDevice& device,
                                        const std::shared_ptr<Texture>& texture) {
    if (auto* image = dynamic_cast<ImageTexture*>(texture.get())) return image->Acquire(device);
    if (auto* render = dynamic_cast<RenderTexture*>(texture.get())) {
        const auto& target = render->Acquire(device);
        return target ? target->ColorTexture() : nullptr;
    }
    return texture;
}

}  // namespace engine

/*
 * Moves RGBA8 images between PixelBuffer and image files through the stb libraries, logging each
 * failure it detects. CaptureScreen joins a device's read-back to WritePng, so it shares the same
 * checks.
 */
#include "engine/render/ImageIO.h"

// The only place in the project that compiles the image reader and writer.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool WritePng(const std::filesystem::path& path, const PixelBuffer& image) {
    // Negative sizes count as zero, and widening before the multiplication avoids int overflow. A
    // 2x2 image needs 16 bytes.
    size_t expected = static_cast<size_t>(image.width > 0 ? image.width : 0) *
                      static_cast<size_t>(image.height > 0 ? image.height : 0) * 4;
    if (image.Empty() || image.pixels.size() != expected) {
        Log::Error("WritePng: " + path.string() +
                   ": the image is empty or its pixel data does "
                   "not match " +
                   std::to_string(image.width) + "x" + std::to_string(image.height));
        return false;
    }
    // The last argument is the row stride: rows follow each other without padding.
    if (stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                       image.width * 4) == 0) {
        Log::Error("WritePng: cannot write " + path.string());
        return false;
    }
    return true;
}

std::optional<PixelBuffer> ReadPng(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb deliver four channels whatever the file holds; channels receives the
    // file's own count.
    stbi_uc* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        Log::Error("ReadPng: cannot read " + path.string() + ": " + stbi_failure_reason());
        return std::nullopt;
    }
    PixelBuffer image(width, height);
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    stbi_image_free(data);
    return image;
}

bool CaptureScreen(RenderDevice& device, const std::filesystem::path& path) {
    // The screen stays bound afterwards; the previous target is not restored.
    device.SetRenderTarget(nullptr);
    return WritePng(path, device.ReadPixels());
}

}  // namespace engine

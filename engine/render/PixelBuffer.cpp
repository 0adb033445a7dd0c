/*
 * Bounds-checked access to an RGBA image held as one flat byte array, where reads outside give
 * zeros and writes outside are dropped.
 */
#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <cstddef>

namespace engine {

// Width and height in the pixels initialiser are the clamped members, which are declared first and
// therefore already set.
PixelBuffer::PixelBuffer(int width_, int height_)
    : width(std::max(width_, 0)),
      height(std::max(height_, 0)),
      pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

std::array<uint8_t, 4> PixelBuffer::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // With width 4, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    // The fields are public, so the byte array may be shorter than the size implies.
    if (i + 4 > pixels.size()) return {0, 0, 0, 0};
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void PixelBuffer::SetPixel(int x, int y, std::array<uint8_t, 4> rgba) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    if (i + 4 > pixels.size()) return;
    std::copy(rgba.begin(), rgba.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace engine

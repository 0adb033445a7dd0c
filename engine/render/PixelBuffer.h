#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

/// RGBA8 pixels, 4 bytes each, rows from the top.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    PixelBuffer() = default;
    /// Transparent black of the given size; a negative size counts as zero.
    PixelBuffer(int width, int height);

    bool Empty() const { return width <= 0 || height <= 0; }
    /// Transparent black outside the image.
    std::array<uint8_t, 4> Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::array<uint8_t, 4> rgba);
};

}  // namespace engine

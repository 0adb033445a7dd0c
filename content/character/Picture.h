#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/PixelBuffer.h"

namespace content::character {

/// A part's picture with the world size and pivot it was drawn for.
struct Picture {
    engine::Vector2 size;
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::PixelBuffer pixels;
};

}  // namespace content::character

#pragma once

#include <memory>

#include "engine/render/PixelBuffer.h"
#include "engine/ui/UiSprite.h"

namespace engine {

/// A picture copied into the current runtime's glyph atlas, so panels, icons and text draw in
/// one batch. Falls back to a texture of its own (logged) when it is larger than an atlas page.
std::shared_ptr<UiSprite> PackedSprite(const PixelBuffer& picture, SpriteBorder border = {},
                                       float pixelsPerUnit = 100);

}  // namespace engine

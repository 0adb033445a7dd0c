#pragma once

#include <string>

#include "engine/render/PixelBuffer.h"

namespace content::templates {

/// The first character of `utf8` from the colour emoji font, `pixels` tall at most and centred on
/// a square picture with a soft shadow under it, so it reads on any liquid. A plain disc when the
/// font has no such character.
engine::PixelBuffer EmojiPicture(const std::string& utf8, int pixels);

}  // namespace content::templates

#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/UiSprite.h"

namespace engine {

/// A picture of the first character of `utf8` from the colour emoji font, cropped to its ink,
/// `pixelSize` pixels tall at most. It lives in the glyph atlas, so icons draw in the same batch
/// as text. Null (logged) when the font lacks it. Cached per runtime.
std::shared_ptr<const UiSprite> EmojiSprite(std::string_view utf8, int pixelSize = 128);

}  // namespace engine

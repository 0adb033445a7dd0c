#pragma once

#include "engine/render/PixelBuffer.h"

namespace content {

/// The game's logo: "Mix & Sip" in a fat outlined title over a glass of pink lemonade with a
/// straw, a lemon slice and bubbles. Needs the current runtime's fonts; without the bold face
/// the glass is drawn alone (logged by the font library).
engine::PixelBuffer MakeLogoPicture();

}  // namespace content

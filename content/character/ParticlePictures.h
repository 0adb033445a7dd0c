#pragma once

#include "engine/render/PixelBuffer.h"

namespace content::character {

/// Square pictures for the effects' particles, which size them themselves.
engine::PixelBuffer SparklePicture();
engine::PixelBuffer SnowflakePicture();
engine::PixelBuffer CoinPicture();
engine::PixelBuffer CheesePicture();
engine::PixelBuffer DropPicture();
/// Frost creeping in from the screen's edges, clear in the middle; portrait.
engine::PixelBuffer FrostPicture();

}  // namespace content::character

#pragma once

#include "engine/render/PixelBuffer.h"
#include "engine/ui/UiSprite.h"

namespace content {

/// A picture and the nine-slice border that keeps its corners whole when stretched.
struct SlicedPicture {
    engine::PixelBuffer pixels;
    engine::SpriteBorder border;
};

/// White and grey shapes: the image colour tints them, so one picture serves every colour.
SlicedPicture MakePanelPicture();
SlicedPicture MakeButtonPicture();
SlicedPicture MakePillPicture();
SlicedPicture MakeBarFillPicture();

/// In their own colours.
SlicedPicture MakeBarBackPicture();
engine::PixelBuffer MakeBadgePicture();
engine::PixelBuffer MakeBackdropPicture();
engine::PixelBuffer MakeGlowPicture();
engine::PixelBuffer MakeRaysPicture();

}  // namespace content

#pragma once

#include "content/templates/StrawTemplate.h"
#include "engine/math/Vector2.h"
#include "engine/render/PixelBuffer.h"

namespace content::templates {

struct StrawPicture {
    engine::PixelBuffer pixels;
    /// The straw's lower end in the picture, 0..1 from its lower-left corner.
    engine::Vector2 pivot;
    float pixelsPerMetre = 48;
};

/// The straw upright, its lower end at the bottom centre.
StrawPicture DrawStraw(const StrawLook& look, float pixelsPerMetre = 48);

}  // namespace content::templates

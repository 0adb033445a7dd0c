#pragma once

#include "content/templates/GlassProfile.h"
#include "engine/math/Vector2.h"
#include "engine/render/PixelBuffer.h"

namespace content::templates {

/// A glass drawn in two layers that sandwich the liquid: the back (the shadow, a faint inside,
/// the far half of the rim) and the front (walls, base, stem, near half of the rim, highlights).
/// Both share one frame, so one pivot places both on the glass's origin.
struct GlassPictures {
    engine::PixelBuffer back;
    engine::PixelBuffer front;
    /// The glass's origin in the pictures, 0..1 from the lower-left corner.
    engine::Vector2 pivot;
    float pixelsPerMetre = 40;
};

GlassPictures DrawGlass(const GlassProfile& profile, float pixelsPerMetre = 40);

}  // namespace content::templates

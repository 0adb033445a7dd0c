#pragma once

#include <vector>

#include "content/templates/GlassProfile.h"
#include "content/templates/detail/PictureFrame.h"

namespace content::templates::detail {

/// The shapes a glass picture is made of, in the picture's pixels.
struct GlassOutline {
    /// The whole glass seen from the side; runs on above the rim (cut by `belowRim`).
    Distance body;
    /// The inside, also running on above the rim.
    Distance cavity;
    Distance belowRim;
    /// Outer half width of the widest part of the glass, for the frame and the shadow.
    float halfWidth = 0;
    /// Half width of what stands on the table.
    float baseHalfWidth = 0;
};

/// The frame that holds the whole glass with a margin for the shadow and the handle.
PictureFrame GlassFrame(const GlassProfile& profile, float pixelsPerMetre);
GlassOutline Outline(const GlassProfile& profile, const PictureFrame& frame);

/// The glass-specific parts drawn over the walls: stem and foot, feet, handle, rims, faces.
void DrawGlassExtras(PictureCanvas& front, const GlassProfile& profile, const PictureFrame& frame,
                     const GlassOutline& outline);

}  // namespace content::templates::detail

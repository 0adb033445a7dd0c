#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace content::templates {

/// Where things go in a glass, in the glass's own space (origin where it stands, y up): read by
/// the scene to place straws and toppings in whichever glass is shown.
class GlassShape : public engine::Component {
public:
    GlassShape() { SkipFrameCallbacks(); }

    /// Height of the inside's floor.
    float FloorY = 0;
    float RimY = 0;
    /// Half width of the inside at the rim.
    float RimHalfWidth = 0;
    /// Where a straw's lower end stands: on the floor of the liquid's room.
    engine::Vector2 StrawPoint;
    /// Above the rim's centre, where a dropped topping clears the walls.
    engine::Vector2 ToppingDrop;
    /// The right side of the liquid's room (the drawn inside less a margin), from its floor up to
    /// the rim, as (half width, height).
    std::vector<engine::Vector2> Inside;
    /// Particles of the default size the glass holds to about four fifths of its height.
    int Capacity = 0;
};

}  // namespace content::templates

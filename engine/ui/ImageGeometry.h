#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSprite.h"

namespace engine {

/// The edge a fill grows towards: Right grows from the left edge.
enum class FillDirection { Right, Left, Up, Down };
/// Where a fill starts: the edge for horizontal and vertical fills, the direction from the
/// centre where the sweep begins for radial ones.
enum class FillOrigin { Left, Right, Bottom, Top };

/// The four lines per axis of a nine-slice picture laid over a rectangle, and their texture
/// coordinates.
struct SliceGrid {
    std::array<float, 4> x{};
    std::array<float, 4> y{};
    std::array<float, 4> u{};
    std::array<float, 4> v{};
};

/// `rect` shrunk to the picture's aspect ratio, centred on the same pivot-relative place.
Rect PreserveAspect(const Rect& rect, Vector2 pictureSize, Vector2 pivot);

/// `unitsPerPixel` turns the picture's borders and padding into rectangle units. Borders wider
/// than the rectangle shrink together so they meet.
SliceGrid MakeSliceGrid(const Rect& rect, const UiSprite& sprite, float unitsPerPixel);

/// Nine cells (eight without the centre).
void AddSliced(UiMesh& mesh, const SliceGrid& grid, Color color, bool fillCenter);

/// A quad cut to `fill` (0..1) along `direction`, with its texture cut in proportion.
void AddFilledQuad(UiMesh& mesh, const Rect& position, const Rect& uv, Color color,
                   FillDirection direction, float fill);

/// A nine-slice picture filled along one direction: the border cells stay unstretched and the
/// fill line crosses the grid, so a progress bar keeps its rounded ends. Nothing below 0.001.
void AddSlicedFill(UiMesh& mesh, const SliceGrid& grid, Color color, FillDirection direction,
                   float amount, bool fillCenter);

/// A pie of `amount` (0..1) of a full turn from `origin`, over the rectangle mapped onto a
/// square, so 0.125 reaches a corner whatever the aspect.
void AddRadialFill(UiMesh& mesh, const Rect& position, const Rect& uv, Color color,
                   FillOrigin origin, bool clockwise, float amount);

}  // namespace engine

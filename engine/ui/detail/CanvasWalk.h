#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect.h"

namespace engine {
class Canvas;
class Graphic;
}  // namespace engine

namespace engine::detail {

/// A graphic as this frame sees it.
struct UiItem {
    Graphic* graphic = nullptr;
    /// Its rectangle's space to the canvas's space.
    Matrix4x4 toCanvas;
    /// Canvas-space bounds of its rectangle.
    Rect bounds;
    /// Canvas space; Rect::Everything() when no mask is above it.
    Rect clip;
    /// The product of the groups above.
    float alpha = 1;
    bool blocksRaycasts = true;
};

/// A root canvas and its graphics in draw order. Canvas space is screen pixels for overlays
/// and the canvas object's own space for world-space canvases.
struct CanvasFrame {
    Canvas* canvas = nullptr;
    Matrix4x4 canvasToWorld;
    std::vector<UiItem> items;
};

/// Root canvases by sorting order; `frames` keeps its buffers between calls.
void CollectCanvases(std::vector<CanvasFrame>& frames);

/// The top-most raycast target under `screen`: canvases from the highest sorting order down,
/// graphics from the last drawn back.
RaycastResult RaycastUi(const std::vector<CanvasFrame>& frames, Vector2 screen);

/// `screen` on the plane of a canvas, in canvas space; false when the canvas cannot see it.
bool ScreenToCanvas(const CanvasFrame& frame, Vector2 screen, Vector2& out);

}  // namespace engine::detail

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/detail/CanvasWalk.h"
#include "engine/ui/detail/PointerDispatcher.h"
#include "engine/ui/detail/UiBatcher.h"

namespace engine {

/// What the interface drew last frame.
struct UiStats {
    int canvases = 0;
    int graphics = 0;
    int64_t drawCalls = 0;
    int64_t vertices = 0;
};

/// Runs the interface of the current runtime. In the interface pointer phase (after input is
/// latched) it lays out the canvases, finds what the pointer is over and sends the pointer
/// events; in the overlay phase (after the cameras) it lays out again, since frame code may have
/// changed things, and draws every canvas through the render system's device. Without a render
/// system nothing is drawn; without an input system no pointer events are sent.
class UiSystem : public RuntimeSystem {
public:
    /// Adds the interface to the current runtime.
    static UiSystem& Install();
    /// The current runtime's, or null.
    static UiSystem* Current();

    /// The pointer is over something of the interface that takes it.
    static bool IsPointerOverUi();
    /// Scene code should leave the pointer alone this frame: a press that began on the
    /// interface (held, or released this frame), or with no press the pointer over it.
    static bool IsPointerConsumed();

    /// The pointer phase: layout, hit test, events.
    void DispatchPointer();
    /// The overlay phase: layout and drawing.
    void Draw();
    /// Wheel notches for the next dispatch, on top of the input system's; +y is away from the
    /// user.
    void QueueScroll(Vector2 notches) { scroll_ += notches; }

    /// The top-most hit under a screen point now (lays out first).
    RaycastResult Raycast(Vector2 screen);
    float dragThreshold() const { return dispatcher_.dragThreshold; }
    /// Pixels the pointer must travel before a press becomes a drag.
    void SetDragThreshold(float pixels) { dispatcher_.dragThreshold = pixels; }
    const PointerEventData& pointer() const { return dispatcher_.data(); }
    const UiStats& stats() const { return stats_; }

private:
    Connection pointerPhase_;
    Connection overlayPhase_;
    detail::PointerDispatcher dispatcher_;
    detail::UiBatcher batcher_;
    std::vector<detail::CanvasFrame> frames_;
    Vector2 scroll_;
    UiStats stats_;
};

}  // namespace engine

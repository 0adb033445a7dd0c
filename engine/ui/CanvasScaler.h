#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode {
    /// Blends matching the width (0) and the height (1) by `matchWidthOrHeight`, in log space.
    MatchWidthOrHeight,
    /// The whole reference area stays on screen; the canvas grows on the longer axis.
    Expand,
    /// The canvas never exceeds the reference area; part of it may leave the screen.
    Shrink,
};

/// How a screen-space canvas on the same object scales with the window, so a layout made for the
/// reference resolution works on any window shape.
class CanvasScaler final : public Component {
public:
    CanvasScaler() { SkipFrameCallbacks(); }

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// Portrait phone, in canvas units.
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    /// With ConstantPixelSize.
    float scaleFactor = 1;
    float referencePixelsPerUnit = 100;

    /// Canvas units to pixels on a screen of this size; 1 for a malformed reference.
    float ScaleFor(Vector2 screenPixels) const;

private:
    mutable bool warned_ = false;
};

}  // namespace engine

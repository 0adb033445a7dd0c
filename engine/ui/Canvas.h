#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode {
    /// Drawn over everything the cameras drew, in screen pixels scaled by its CanvasScaler.
    ScreenSpaceOverlay,
    /// A rectangle in the scene (labels over objects), seen through `worldCamera`.
    WorldSpace,
};

/// The root of an interface hierarchy. Root canvases draw by increasing sorting order (the one
/// enabled first draws first on a tie), after the cameras; elements draw in hierarchy order, so
/// later siblings cover earlier ones. A canvas inside another draws as part of it unless it
/// overrides the sorting.
class Canvas final : public Component {
public:
    Canvas() { SkipFrameCallbacks(); }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// A nested canvas with this set draws and takes the pointer by its own sorting order.
    bool overrideSorting = false;
    /// For world-space canvases; the main camera when empty.
    Ref<Camera> worldCamera;

    /// Canvas units to screen pixels (from the CanvasScaler on this object; 1 without one).
    float scaleFactor() const;
    /// Pixels per unit of the reference pictures (CanvasScaler; 100 without one).
    float referencePixelsPerUnit() const;
    /// No canvas above it, or it overrides the sorting: it draws on its own.
    bool isRootCanvas() const;
    /// The canvas that draws this one: itself when it is a root.
    Canvas& rootCanvas();
    /// The camera that sees a world-space canvas; null for overlays.
    Camera* eventCamera() const;
    /// Screen-space overlays: the screen in canvas units.
    Vector2 screenSize() const;

    RectTransform& rectTransform() const;

    /// Fits a root overlay's rectangle and Transform to the screen: its world space is then
    /// screen pixels with the origin at the bottom-left.
    void FitToScreen();

    /// Lays out and positions every element of every canvas now, as the interface does each
    /// frame; for code that reads rectangles right after changing them.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable float scaleSeen_ = 1;
    mutable uint64_t scalePass_ = 0;
};

}  // namespace engine

#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

/// Conversions between interface rectangles, the screen and the scene. Screen points are pixels
/// with the origin at the bottom-left. `camera` is null for overlay canvases (their world space
/// is the screen) and the canvas's camera for world-space ones.
class RectTransformUtility {
public:
    /// Where the screen point meets the rectangle's plane, in its local space (the pivot is
    /// the origin). False when the plane cannot be reached.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   const Camera* camera, Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                             const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

    /// The same with the camera of the rectangle's own canvas.
    static bool ScreenPointToLocal(const RectTransform& rect, Vector2 screen, Vector2& local);
    /// A point of the rectangle (0..1 from its lower-left corner) on the screen.
    static Vector2 ElementToScreenPoint(const RectTransform& rect,
                                        Vector2 normalized = {0.5f, 0.5f});
    /// A point of the rectangle placed in the scene that `sceneCamera` shows, on the plane
    /// z = worldZ: how valves and spawners follow the buttons that drive them.
    static Vector3 ElementToSceneWorldPoint(const RectTransform& rect, const Camera& sceneCamera,
                                            Vector2 normalized = {0.5f, 0.5f}, float worldZ = 0);
    /// The camera a rectangle's canvas is seen through; null for overlays.
    static Camera* EventCameraOf(const RectTransform& rect);
};

}  // namespace engine

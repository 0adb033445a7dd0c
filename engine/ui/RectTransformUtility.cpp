/*
 * Maps screen points onto a rectangle by casting a ray at its plane and taking the hit into local
 * space; the containment test and the camera-finding shorthand build on that path. The other
 * direction takes a point of the rectangle through its Transform to the screen, and from there
 * onto a plane in the scene. Both read the Transform as it stands, so a rectangle's place must
 * have been applied before.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, const Camera* camera,
                                                              Vector3& world) {
    // Without a camera, screen pixels are world x and y, and the ray runs along +z from z = -1000.
    Vector3 origin{screen.x, screen.y, -1000};
    Vector3 direction{0, 0, 1};
    if (camera != nullptr) {
        // Taking one point on the near plane and one on the far plane gives the right ray for
        // perspective and orthographic cameras alike.
        origin = camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane});
        Vector3 far = camera->ScreenToWorldPoint({screen.x, screen.y, camera->farClipPlane});
        direction = (far - origin).Normalized();
    }
    const Transform& t = rect.transform();
    Vector3 normal = t.rotation() * Vector3::forward();
    float facing = Vector3::Dot(direction, normal);
    // A ray almost parallel to the plane has no usable hit, and the division below would blow up.
    if (std::fabs(facing) < 1e-6f) return false;
    // The sign of the normal cancels out, so a rectangle seen from behind is hit too. From z =
    // -1000 to a plane at z = 0 the distance is 1000.
    float distance = Vector3::Dot(t.position() - origin, normal) / facing;
    if (distance < 0) return false;
    world = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, const Camera* camera,
                                                              Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    Vector3 p = rect.transform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                        const Camera* camera) {
    Vector2 local;
    // The order matters: `local` is set only when the conversion succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) &&
           rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (camera == nullptr) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Camera* RectTransformUtility::EventCameraOf(const RectTransform& rect) {
    Canvas* canvas = rect.canvas();
    // A nested canvas is seen through its root's camera; without a canvas the result is null, as
    // for an overlay.
    return canvas != nullptr ? canvas->rootCanvas().eventCamera() : nullptr;
}

bool RectTransformUtility::ScreenPointToLocal(const RectTransform& rect, Vector2 screen,
                                              Vector2& local) {
    return ScreenPointToLocalPointInRectangle(rect, screen, EventCameraOf(rect), local);
}

Vector2 RectTransformUtility::ElementToScreenPoint(const RectTransform& rect, Vector2 normalized) {
    Rect r = rect.rect();
    // The rectangle's x is negative left of the pivot: 100 wide with pivot 0.5, a normalized 1
    // gives -50 + 100 = 50.
    Vector3 local{r.x + r.width * normalized.x, r.y + r.height * normalized.y, 0};
    return WorldToScreenPoint(EventCameraOf(rect), rect.transform().TransformPoint(local));
}

Vector3 RectTransformUtility::ElementToSceneWorldPoint(const RectTransform& rect,
                                                       const Camera& sceneCamera,
                                                       Vector2 normalized, float worldZ) {
    Vector2 screen = ElementToScreenPoint(rect, normalized);
    // Cameras look along +z, so the plane's distance is its z beyond the camera's.
    float depth = worldZ - sceneCamera.transform().position().z;
    // A camera at z = -10 and worldZ 0 give a depth of 10. The z is then returned exactly as
    // asked, free of rounding.
    Vector3 world = sceneCamera.ScreenToWorldPoint({screen.x, screen.y, depth});
    return {world.x, world.y, worldZ};
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

/// Looks along its transform's forward axis (+z) with +y up. Screen points are in pixels of its
/// target with the origin at the bottom-left; their z is the distance in front of the camera in
/// world units. Viewport points are the same in 0..1.
class Camera : public Component {
public:
    Camera() { SkipFrameCallbacks(); }
    Camera(const Camera& other);
    ~Camera() override;

    bool orthographic = true;
    /// Half the view's height in world units.
    float orthographicSize = 5;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    uint32_t cullingMask = LayerMask::Everything;
    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0;
    /// Null draws to the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    /// Enabled cameras on active objects, in the order they are drawn.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World to the GL eye space (looking down -z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

/*
 * Keeps a shared list of enabled cameras and converts points between world, viewport and screen
 * space. OnEnable and OnDisable maintain the list that main and allCameras read. Screen
 * conversions go through viewport space, which is computed from the camera's local axes and not
 * from the projection matrix.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Screen.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Enabled cameras in the order they were enabled; drawing sorts them by depth.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* camera) {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

Matrix4x4 CameraPose(const Transform& t) {
    // Unit scale, so a scaled object does not change the distances its camera sees.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
}

}  // namespace

Camera::Camera(const Camera& other) = default;

Camera::~Camera() {
    // The list holds raw pointers, so a camera must leave it even if it is destroyed without
    // OnDisable.
    Forget(this);
}

void Camera::OnEnable() {
    // Removing first keeps a single entry and puts the camera at the end of the enabling order.
    Forget(this);
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

Camera* Camera::main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* camera : EnabledCameras()) {
        if (camera->isActiveAndEnabled()) out.push_back(camera);
    }
    // Stable, so cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->Width() : Screen::width();
}

int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->Height() : Screen::height();
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 flip;
    // Negates z after the move into local space: a point 5 units ahead gets z = -5.
    flip.At(2, 2) = -1;
    return flip * CameraPose(transform()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    float n = nearClipPlane;
    // Keeps the depth range from being empty or reversed: near 10 with far 5 uses 11 as far.
    float f = farClipPlane > n ? farClipPlane : n + 1;
    if (orthographic) {
        float s = orthographicSize;
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, n, f);
    }
    return Matrix4x4::Perspective(fieldOfView, a, std::max(n, 1e-4f), f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = CameraPose(transform()).Inverse().MultiplyPoint(world);
    float halfH =
        orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * local.z;
    float halfW = halfH * aspect();
    // A perspective point level with the camera has no extent to divide by, so it maps to the
    // centre.
    if (std::fabs(halfH) < 1e-12f) return {0.5f, 0.5f, local.z};
    // With orthographicSize 5 and aspect 2, local (5, 2.5) is divided by (10, 5) and becomes
    // (0.75, 0.75).
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float distance = viewport.z;
    float halfH =
        orthographic ? orthographicSize : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * distance;
    float halfW = halfH * aspect();
    // Reverses WorldToViewportPoint: x 0.75 with a half-width of 10 gives 0.5 * 10 = 5.
    Vector3 local{(viewport.x * 2 - 1) * halfW, (viewport.y * 2 - 1) * halfH, distance};
    return CameraPose(transform()).MultiplyPoint(local);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    // At least 1, so a target without size does not cause a division by zero.
    return {screen.x / static_cast<float>(std::max(pixelWidth(), 1)),
            screen.y / static_cast<float>(std::max(pixelHeight(), 1)), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

}  // namespace engine

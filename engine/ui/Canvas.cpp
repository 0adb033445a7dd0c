#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/CanvasRegistry.h"
#include "engine/ui/detail/LayoutPass.h"

namespace engine {

float Canvas::scaleFactor() const {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return 1;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler == nullptr || !scaler->enabled()) return 1;
    return scaler->ScaleFor(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

float Canvas::referencePixelsPerUnit() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->referencePixelsPerUnit > 0 ? scaler->referencePixelsPerUnit
                                                                   : 100.0f;
}

bool Canvas::isRootCanvas() const {
    if (overrideSorting) return true;
    GameObject* parent = gameObject().parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (!c->isRootCanvas()) c = c->gameObject().parent()->GetComponentInParent<Canvas>();
    return *c;
}

Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* camera = worldCamera.Get()) return camera;
    return Camera::main();
}

Vector2 Canvas::screenSize() const {
    float scale = scaleFactor();
    return {static_cast<float>(Screen::width()) / scale,
            static_cast<float>(Screen::height()) / scale};
}

RectTransform& Canvas::rectTransform() const {
    return *GetComponent<RectTransform>();
}

void Canvas::FitToScreen() {
    RectTransform& rect = rectTransform();
    // A nested canvas lays out inside its parent, also when it overrides the sorting.
    GameObject* parent = gameObject().parent();
    bool drives = renderMode == RenderMode::ScreenSpaceOverlay &&
                  (parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr);
    if (!drives) {
        rect.drivenBy_ = nullptr;
        return;
    }
    rect.drivenBy_ = this;
    rect.pivot_ = {0.5f, 0.5f};
    float scale = scaleFactor();
    Transform& t = transform();
    Vector3 parentScale = t.parent() != nullptr ? t.parent()->lossyScale() : Vector3::one();
    auto divide = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
    t.SetRotation(Quaternion::identity());
    t.SetLocalScale(
        {divide(scale, parentScale.x), divide(scale, parentScale.y), divide(1, parentScale.z)});
    t.SetPosition({static_cast<float>(Screen::width()) * 0.5f,
                   static_cast<float>(Screen::height()) * 0.5f, 0});
}

void Canvas::ForceUpdateCanvases() {
    detail::UpdateCanvases();
}

void Canvas::Awake() {
    if (GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Service<detail::CanvasRegistry>().Add(*this);
    FitToScreen();
}

void Canvas::OnDisable() {
    if (auto* registry = FindService<detail::CanvasRegistry>()) registry->Remove(*this);
}

}  // namespace engine

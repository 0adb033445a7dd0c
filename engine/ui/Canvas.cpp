/*
 * Finds which canvas draws which, works out the canvas scale and fits root overlays to the screen.
 * Scale and reference pixels come from the CanvasScaler on the same object, and nesting is read
 * from the parent chain on each call. Enabling a canvas puts it in the CanvasRegistry and fits it;
 * disabling takes it out.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAnimationBindings.h"
#include "engine/ui/detail/CanvasRegistry.h"
#include "engine/ui/detail/LayoutPass.h"
#include "engine/ui/detail/UiComponents.h"

namespace engine {

namespace {

// Starts at `object` itself, so callers looking for a canvas above pass the parent.
Canvas* NearestCanvas(const GameObject* object) {
    for (; object != nullptr; object = object->parent()) {
        if (Canvas* found = detail::ComponentsOf(*object).canvas) return found;
    }
    return nullptr;
}

}  // namespace

float Canvas::scaleFactor() const {
    if (renderMode != RenderMode::ScreenSpaceOverlay) return 1;
    // Every rectangle's size asks its root for this; the screen stays put during a pass.
    const uint64_t pass = detail::UiPass::Current();
    // The stored scale holds within one layout pass; with pass 0 it is computed again.
    if (pass != 0 && scalePass_ == pass) return scaleSeen_;
    const CanvasScaler* scaler = detail::ComponentsOf(gameObject()).scaler;
    float scale = 1;
    if (scaler != nullptr && scaler->enabled()) {
        scale = scaler->ScaleFor(
            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    }
    scaleSeen_ = scale;
    scalePass_ = pass;
    return scale;
}

float Canvas::referencePixelsPerUnit() const {
    const CanvasScaler* scaler = detail::ComponentsOf(gameObject()).scaler;
    return scaler != nullptr && scaler->referencePixelsPerUnit > 0 ? scaler->referencePixelsPerUnit
                                                                   : 100.0f;
}

bool Canvas::isRootCanvas() const {
    if (overrideSorting) return true;
    GameObject* parent = gameObject().parent();
    return parent == nullptr || NearestCanvas(parent) == nullptr;
}

Canvas& Canvas::rootCanvas() {
    // A canvas that is not a root has a canvas above it, so NearestCanvas does not return null in
    // this walk.
    Canvas* c = this;
    while (!c->isRootCanvas()) c = NearestCanvas(c->gameObject().parent());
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
    return *detail::ComponentsOf(gameObject()).rect;
}

void Canvas::FitToScreen() {
    RectTransform& rect = rectTransform();
    // A nested canvas lays out inside its parent, also when it overrides the sorting.
    GameObject* parent = gameObject().parent();
    // isRootCanvas would not do here, as it is also true for a nested canvas that overrides the
    // sorting.
    bool drives = renderMode == RenderMode::ScreenSpaceOverlay &&
                  (parent == nullptr || NearestCanvas(parent) == nullptr);
    if (!drives) {
        rect.drivenBy_ = nullptr;
        RectTransform::Revise();
        return;
    }
    rect.drivenBy_ = this;
    rect.pivot_ = {0.5f, 0.5f};
    RectTransform::Revise();
    float scale = scaleFactor();
    Transform& t = transform();
    Vector3 parentScale = t.parent() != nullptr ? t.parent()->lossyScale() : Vector3::one();
    // Dividing by the parent's scale makes the world scale equal the canvas scale: scale 2 under a
    // parent of 4 gives 0.5. A parent scale near zero is left out of the division.
    auto divide = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
    t.SetRotation(Quaternion::identity());
    t.SetLocalScale(
        {divide(scale, parentScale.x), divide(scale, parentScale.y), divide(1, parentScale.z)});
    // With the pivot in the middle, placing it at the screen centre puts the bottom-left corner at
    // the origin.
    t.SetPosition({static_cast<float>(Screen::width()) * 0.5f,
                   static_cast<float>(Screen::height()) * 0.5f, 0});
}

void Canvas::ForceUpdateCanvases() {
    detail::UpdateCanvases();
}

void Canvas::Awake() {
    EnsureUiAnimationBindings();
    // rectTransform() dereferences without a check, and FitToScreen calls it.
    if (GetComponent<RectTransform>() == nullptr) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Service<detail::CanvasRegistry>().Add(*this);
    FitToScreen();
}

void Canvas::OnDisable() {
    // FindService may return null, and then there is no registry to leave.
    if (auto* registry = FindService<detail::CanvasRegistry>()) registry->Remove(*this);
}

}  // namespace engine

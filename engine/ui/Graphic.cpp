/*
 * Gives UI graphics their rectangle, canvas, mesh and tint. The mesh is rebuilt lazily, when it is
 * asked for and something it depends on has changed. Fades store only their end colours and
 * timing; the tint is worked out from the clock at each read, so nothing has to advance it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiComponents.h"

namespace engine {

// The mesh and the remembered canvas are not copied, since they depend on the object the copy
// belongs to.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color(other.color),
      raycastTarget(other.raycastTarget),
      fade_(other.fade_) {}

Graphic::~Graphic() = default;

RectTransform& Graphic::rectTransform() const {
    if (auto* rect = detail::ComponentsOf(gameObject()).rect) return *rect;
    // Graphics need a rectangle; one made here keeps bad scenes drawing instead of crashing.
    return *gameObject().AddComponent<RectTransform>();
}

// Finds the nearest canvas upwards and remembers the answer, even null, for the current UI pass.
// Pass number 0 turns the memory off and walks every time.
Canvas* Graphic::canvas() const {
    const uint64_t pass = detail::UiPass::Current();
    if (pass != 0 && canvasPass_ == pass) return canvasSeen_;
    Canvas* found = nullptr;
    for (const GameObject* o = &gameObject(); o != nullptr && found == nullptr; o = o->parent()) {
        found = detail::ComponentsOf(*o).canvas;
    }
    canvasSeen_ = found;
    canvasPass_ = pass;
    return found;
}

const UiMesh& Graphic::mesh() {
    Rect r = rectTransform().rect();
    // Comparing the rectangle and colour with those last built catches direct assignments that set
    // no flag.
    if (dirty_ || r != meshRect_ || color != meshColor_ || MeshOutdated()) {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        meshRect_ = r;
        meshColor_ = color;
        dirty_ = false;
    }
    return mesh_;
}

bool Graphic::Raycast(Vector2 /*local*/) const {
    return true;
}

namespace {
double Now(bool unscaled) {
    return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}
}  // namespace

void Graphic::StartFade(Color target, float duration, bool unscaled) {
    // Read before the other fields change, so a fade that interrupts another starts from the tint
    // on screen.
    fade_.from = tint();
    fade_.to = target;
    fade_.unscaled = unscaled;
    fade_.start = Now(unscaled);
    fade_.duration = duration > 0 ? duration : 0;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    StartFade(target, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The other channels come from the last fade's target, so a colour fade under way still ends
    // at its colour.
    Color target = fade_.to;
    target.a = alpha;
    StartFade(target, duration, ignoreTimeScale);
}

Color Graphic::tint() const {
    // This also keeps a zero duration out of the division. A fade of 2 seconds started at 10 has t
    // = 0.75 at 11.5.
    if (fade_.duration <= 0) return fade_.to;
    auto t = static_cast<float>((Now(fade_.unscaled) - fade_.start) / fade_.duration);
    return Color::Lerp(fade_.from, fade_.to, t);
}

}  // namespace engine

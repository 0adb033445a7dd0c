/*
 * Registers getter and setter pairs under property names, so animation clips can drive interface
 * components without knowing their types. On/off properties travel as floats, and two-part
 * positions and sizes travel as vectors with a zero z. The Ensure function wraps registration in a
 * flag held as a service, which lets several callers ask for it while the work happens once.
 */
#include "engine/ui/UiAnimationBindings.h"

#include "engine/animation/AnimationBindings.h"
#include "engine/core/Service.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct UiBindingsAdded {
    bool added = false;
};

float Flag(bool on) {
    return on ? 1.0f : 0.0f;
}

Vector3 Widen(Vector2 v) {
    return {v.x, v.y, 0};
}

}  // namespace

void RegisterUiAnimationBindings(AnimationBindings& b) {
    // Shared by two names, so "opacity" and "alpha" read and write the same field.
    const auto groupAlpha = [](const CanvasGroup& g) { return g.alpha; };
    const auto setGroupAlpha = [](CanvasGroup& g, float v) { g.alpha = v; };
    b.AddFloat<CanvasGroup>("opacity", groupAlpha, setGroupAlpha);
    b.AddFloat<CanvasGroup>("alpha", groupAlpha, setGroupAlpha);
    // A blended value switches at the midpoint: 0.5 is still off, 0.51 is on.
    b.AddFloat<CanvasGroup>(
        "interactable", [](const CanvasGroup& g) { return Flag(g.interactable); },
        [](CanvasGroup& g, float v) { g.interactable = v > 0.5f; });
    b.AddFloat<CanvasGroup>(
        "blocksRaycasts", [](const CanvasGroup& g) { return Flag(g.blocksRaycasts); },
        [](CanvasGroup& g, float v) { g.blocksRaycasts = v > 0.5f; });

    b.AddColor<Graphic>(
        "color", [](const Graphic& g) { return g.color; },
        [](Graphic& g, Color c) { g.color = c; });
    // A menu fades as a whole: where a group sits beside the graphic, "opacity" is the group's.
    b.AddFloat<Graphic>(
        "opacity", [](const Graphic& g) { return g.color.a; },
        [](Graphic& g, float v) { g.color.a = v; },
        [](const Graphic& g) { return g.GetComponent<CanvasGroup>() == nullptr; });
    b.AddFloat<Graphic>(
        "enabled", [](const Graphic& g) { return Flag(g.enabled()); },
        [](Graphic& g, float v) { g.SetEnabled(v > 0.5f); });
    b.AddFloat<Image>(
        "fillAmount", [](const Image& i) { return i.fillAmount; },
        [](Image& i, float v) { i.fillAmount = v; });

    b.AddVector3<RectTransform>(
        "anchoredPosition", [](const RectTransform& r) { return Widen(r.anchoredPosition()); },
        [](RectTransform& r, Vector3 v) {
            r.SetAnchoredPosition({v.x, v.y});
        });
    b.AddVector3<RectTransform>(
        "sizeDelta", [](const RectTransform& r) { return Widen(r.sizeDelta()); },
        [](RectTransform& r, Vector3 v) {
            r.SetSizeDelta({v.x, v.y});
        });
}

void EnsureUiAnimationBindings() {
    // Leaves without setting the flag, so a call made before a runtime exists does not stop a
    // later one from registering.
    if (Runtime::Current() == nullptr) return;
    auto& flag = Service<UiBindingsAdded>();
    if (flag.added) return;
    // Set before registering, so a call that arrives during registration returns at once.
    flag.added = true;
    RegisterUiAnimationBindings(AnimationBindings::Current());
}

}  // namespace engine

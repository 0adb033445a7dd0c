#pragma once

namespace engine {

class AnimationBindings;

/// Adds the interface's animatable properties to `bindings`:
/// - CanvasGroup: "opacity" (its alpha, also as "alpha"), "interactable", "blocksRaycasts"
///   (above 0.5 is on);
/// - Graphic (images, text): "color" (r, g, b, a), "opacity" (the colour's alpha, unless a
///   CanvasGroup on the same object takes it), "enabled";
/// - Image: "fillAmount";
/// - RectTransform: "anchoredPosition" and "sizeDelta" (x, y; z is ignored). Scale and rotation
///   are the Transform's "localScale" and "localEulerAngles".
void RegisterUiAnimationBindings(AnimationBindings& bindings);

/// The same for the current runtime, once: canvases and the interface system call it, so clips
/// made in code find these properties wherever an interface exists.
void EnsureUiAnimationBindings();

}  // namespace engine

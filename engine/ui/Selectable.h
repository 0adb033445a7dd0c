#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

/// Tints of a control's states, multiplied by `colorMultiplier`.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    /// Real seconds.
    float fadeDuration = 0.1f;
};

/// Base of the controls: tracks hover and press, and tints `targetGraphic` by state. A control
/// that is not interactable (itself, or through a canvas group above) keeps taking the pointer,
/// so nothing behind it reacts, but ignores it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    ColorBlock colors;
    /// Tinted by state; the Graphic on the same object when empty at the first frame.
    Ref<Graphic> targetGraphic;

    /// Interactable itself and allowed by every canvas group above.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Follows interactable changes made by code or by groups.
    void Update() override;

    void ApplyState(bool instant);

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
};

}  // namespace engine

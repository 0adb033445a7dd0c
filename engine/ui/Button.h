#pragma once

#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A push button: `onClick` runs when a press is released over it, unless a drag (a scroll of
/// the list it sits in) took the press first. Derived buttons override the pointer handlers and
/// call these first.
class Button : public Selectable, public IPointerClickHandler {
public:
    Action<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    /// Clicks from code, as a press would (nothing when not interactable).
    void Press();
};

}  // namespace engine

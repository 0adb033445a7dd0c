#pragma once

#include "engine/core/Action.h"
#include "engine/ui/EventHandlers.h"

namespace core {

/// Forwards every press on its interface element to `OnTouch`.
class UIToucher : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Action<> OnTouch;

    void OnPointerDown(engine::PointerEventData& data) override;
    /// Later presses do nothing.
    void ClearListeners();
};

}  // namespace core

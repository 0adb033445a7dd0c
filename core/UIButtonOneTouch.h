#pragma once

#include "engine/core/Action.h"
#include "engine/ui/EventHandlers.h"

namespace core {

/// Forwards only the first press on its interface element to `OnTouch`.
class UIButtonOneTouch : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Action<> OnTouch;

    void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace core

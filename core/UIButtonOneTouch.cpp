#include "core/UIButtonOneTouch.h"

#include <utility>

namespace core {

void UIButtonOneTouch::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (!OnTouch) return;
    // Dropped before the handlers run, so a handler that presses again fires nothing.
    engine::Action<> handlers = std::move(OnTouch);
    OnTouch.Clear();
    handlers.Invoke();
}

}  // namespace core

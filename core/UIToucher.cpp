/*
 * Passes each press on to OnTouch, until ClearListeners empties that list.
 */
#include "core/UIToucher.h"

namespace core {

void UIToucher::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (OnTouch) OnTouch.Invoke();
}

void UIToucher::ClearListeners() {
    OnTouch.Clear();
}

}  // namespace core

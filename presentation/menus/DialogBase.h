#pragma once

#include "core/BaseComponent.h"
#include "engine/ui/Canvas.h"

namespace presentation::menus {

/// `Dialog<>` is the base of pop-ups; `Dialog<T>` (Dialog.h) is the one pop-ups derive from.
template <class T = void>
class Dialog;

template <>
class Dialog<void> : public core::BaseComponent {
public:
    /// Draw order given to a dialog that stays above everything.
    static constexpr int kTopOverAllOrder = 30000;

    /// Closing destroys the pop-up; otherwise it is only hidden and reused.
    bool DestroyWhenClosed = true;
    /// Always drawn on top (order 30000).
    bool IsTopOverAll = false;

    virtual void OnDialogBecameVisible() = 0;
    virtual void OnBackPressed() = 0;

    /// The canvas on the pop-up's own object; a dialog without one is never opened.
    engine::Canvas* canvas() const { return GetComponent<engine::Canvas>(); }
};

}  // namespace presentation::menus

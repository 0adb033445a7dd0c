#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

namespace presentation::menus {

/// `Menu<>` is the base of full screens; `Menu<T>` (Menu.h) is the one screens derive from.
template <class T = void>
class Menu;

template <>
class Menu<void> : public engine::Component {
public:
    /// Closing destroys the screen; otherwise it is only hidden and reused.
    bool DestroyWhenClosed = true;
    /// Opening this menu hides the menus below it.
    bool DisableMenusUnderneath = true;

    virtual void OnMenuBecameVisible() = 0;
    virtual void OnMenuBecameInvisible() = 0;
    virtual void OnBackPressed() = 0;

    /// The canvas on the screen's own object, whose sorting order the manager sets; may be null.
    engine::Canvas* canvas() const { return GetComponent<engine::Canvas>(); }
};

}  // namespace presentation::menus

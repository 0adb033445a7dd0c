#pragma once

#include "presentation/menus/Dialog.h"

namespace presentation::menus {

/// A pop-up screen of class T shown and hidden through its class.
template <class T>
class SimpleMenu : public Dialog<T> {
public:
    static T* Show() { return Dialog<T>::Open(); }
    static void Hide() { Dialog<T>::Close(); }
};

}  // namespace presentation::menus

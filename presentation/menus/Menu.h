#pragma once

#include "presentation/menus/MenuBase.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/menus/ScreenInstance.h"
#include "presentation/menus/ShowOrCreate.h"

namespace presentation::menus {

/// A full screen of class T (T derives from Menu<T>): one at a time, opened and closed through
/// the class. Subclasses that override Awake or OnDestroy call these first. A copy of a template
/// does not keep the template's button handlers, so a screen wires its buttons in Awake.
template <class T>
class Menu : public Menu<> {
public:
    /// The open (or hidden, reusable) screen, or null.
    static T* Instance() { return detail::ScreenInstance<T>::Get(); }

    /// Creates the screen from its template on first use, or shows the existing one, and puts
    /// it on top. Null, logged, without a manager or a template of T.
    static T* Open() {
        T* instance = detail::ShowOrCreate<T>(
            [](MenuManager& manager) { return manager.template CreateInstance<T>(); });
        if (instance != nullptr) MenuManager::Instance()->OpenMenu(*instance);
        return instance;
    }

    static void Close() {
        T* instance = Instance();
        MenuManager* manager = MenuManager::Instance();
        if (instance != nullptr && manager != nullptr) manager->CloseMenu(*instance);
    }

    void OnMenuBecameVisible() override {}
    void OnMenuBecameInvisible() override {}
    void OnBackPressed() override {}

protected:
    void Awake() override { detail::ScreenInstance<T>::Set(static_cast<T*>(this)); }
    void OnDestroy() override { detail::ScreenInstance<T>::Clear(static_cast<T*>(this)); }
};

}  // namespace presentation::menus

#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "presentation/menus/DialogBase.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/menus/ScreenInstance.h"
#include "presentation/menus/ShowOrCreate.h"
#include "presentation/transitions/MenuTransition.h"

namespace presentation::menus {

/// A pop-up of class T (T derives from Dialog<T>): one at a time, opened and closed through the
/// class. With a MenuTransition on its object it animates in and out, and stays open until the
/// hide animation has finished. Subclasses that override Awake or OnDestroy call these first. A
/// copy of a template does not keep the template's button handlers: wire buttons in Awake.
template <class T>
class Dialog : public Dialog<> {
public:
    /// The open (or hidden, reusable) pop-up, or null.
    static T* Instance() { return detail::ScreenInstance<T>::Get(); }

    /// Creates the pop-up from its template on first use, or shows the existing one, and draws
    /// it above every open screen. Null, logged, without a manager or a template of T.
    static T* Open() {
        T* instance = detail::ShowOrCreate<T>(
            [](MenuManager& manager) { return manager.template CreateDialog<T>(); });
        if (instance == nullptr) return nullptr;
        MenuManager::Instance()->OpenDialog(*instance);
        if (instance->menuTransition) instance->menuTransition->Show(nullptr);
        if (instance->IsTopOverAll && instance->canvas() != nullptr) {
            instance->canvas()->sortingOrder = kTopOverAllOrder;
        }
        return instance;
    }

    /// Without a transition the pop-up goes at once; with one, after its hide animation.
    static void Close() {
        T* instance = Instance();
        if (instance == nullptr) return;
        if (!instance->menuTransition) {
            if (MenuManager* manager = MenuManager::Instance()) manager->CloseDialog(*instance);
            return;
        }
        engine::Ref<T> closing(instance);
        instance->menuTransition->Hide([closing] {
            if (!closing) return;
            // Through the base: T may keep its override protected.
            static_cast<Dialog<T>*>(closing.Get())->OnCompleteClose();
            if (MenuManager* manager = MenuManager::Instance()) manager->CloseDialog(*closing);
        });
    }

    /// The transition on the same object, found at creation; may be empty.
    engine::Ref<transitions::MenuTransition> menuTransition;

    void OnDialogBecameVisible() override {}
    void OnBackPressed() override {}

protected:
    void Awake() override {
        detail::ScreenInstance<T>::Set(static_cast<T*>(this));
        menuTransition = GetComponent<transitions::MenuTransition>();
    }
    void OnDestroy() override {
        core::BaseComponent::OnDestroy();
        detail::ScreenInstance<T>::Clear(static_cast<T*>(this));
    }
    /// Runs when the hide animation has finished, just before the pop-up is removed.
    virtual void OnCompleteClose() {}
};

}  // namespace presentation::menus

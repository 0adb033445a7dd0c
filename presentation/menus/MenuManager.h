#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "core/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "presentation/menus/DialogBase.h"
#include "presentation/menus/MenuBase.h"
#include "presentation/menus/MissingReferenceException.h"

namespace presentation::menus {

/// Keeps the screens of the game: full screens on a stack (opening one hides those beneath it),
/// pop-ups in a list drawn above them. Each newly opened screen draws one above the highest in
/// use. Every frame the back key (Escape) goes to the screen in front.
class MenuManager : public engine::Component {
public:
    /// The active manager, or null.
    static MenuManager* Instance();

    /// A template copied and opened when the manager is created; may be empty.
    engine::Ref<Menu<>> mainMenu;
    bool isDontDestroyOnLoad = false;
    /// One template per screen class: the screen component on a template object.
    std::vector<engine::Ref<Menu<>>> menuTemplates;
    std::vector<engine::Ref<Dialog<>>> dialogTemplates;

    /// Adds the menu or dialog component of the named template (engine::Assets) to the right
    /// list; false, logged, when the template is unknown or has no screen on its root.
    bool AddTemplate(const std::string& templateName);

    void OpenMenu(Menu<>& instance);
    void CloseMenu(Menu<>& menu);
    void CloseTopMenu();
    void OpenDialog(Dialog<>& instance);
    void CloseDialog(Dialog<>& instance);

    /// A copy of T's template under the manager. Throws MissingReferenceException without one.
    template <class T>
    T* CreateInstance() {
        return Copy<T>(GetTemplate<T>());
    }
    template <class T>
    T* CreateDialog() {
        return Copy<T>(GetDialogTemplate<T>());
    }
    /// The first template whose class is exactly T; throws MissingReferenceException without one.
    template <class T>
    Menu<>& GetTemplate() const {
        return Find<T>(menuTemplates);
    }
    template <class T>
    Dialog<>& GetDialogTemplate() const {
        return Find<T>(dialogTemplates);
    }

    /// Open menus from the bottom; the last is on top.
    const std::vector<engine::Ref<Menu<>>>& MenuStack() const { return menuStack; }
    /// Open dialogs in opening order.
    const std::vector<engine::Ref<Dialog<>>>& Dialogs() const { return dialogs; }
    Menu<>* TopMenu() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class T, class Screen>
    static Screen& Find(const std::vector<engine::Ref<Screen>>& templates) {
        for (const engine::Ref<Screen>& candidate : templates) {
            if (!candidate) continue;
            Screen& screen = *candidate.Get();
            if (typeid(screen) == typeid(T)) return screen;
        }
        throw MissingReferenceException("No template found for screen class " +
                                        core::ShortTypeName<T>());
    }
    template <class T, class Screen>
    T* Copy(Screen& source) {
        engine::Ref<engine::GameObject> copy =
            engine::Instantiate(source.gameObject(), &transform());
        return copy ? copy->template GetComponent<T>() : nullptr;
    }

    /// One above the highest order among the open dialogs, `screen` itself and the top menu.
    int NextDrawOrder(const engine::Canvas* screen) const;
    /// Activates menus from the top down, stopping after one that hides those beneath it.
    void ReactivateMenus();
    /// The anchor's order: the top menu's, else the first dialog's.
    int AnchorOrder() const;
    /// The last dialog drawn above the anchor, or null.
    Dialog<>* DialogAboveAnchor() const;
    void DropEmptyScreens();
    void HandleBackKey();

    std::vector<engine::Ref<Menu<>>> menuStack;
    std::vector<engine::Ref<Dialog<>>> dialogs;
};

}  // namespace presentation::menus

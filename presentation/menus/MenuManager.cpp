/*
 * Tracks open screens in two lists of references and decides which is in front by comparing canvas
 * sorting orders. Opening gives the screen a higher order, tells the menu that was on top that it
 * is covered, and lists the newcomer. Closing takes the screen off its list, destroys or hides it,
 * brings back the menus that should show and notifies the one now in front. Each of these
 * operations first drops references to destroyed screens, because the helpers dereference list
 * entries without checking.
 */
#include "presentation/menus/MenuManager.h"

#include <algorithm>

#include "core/HLog.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/input/Input.h"

namespace presentation::menus {

namespace {

// Held as a runtime service, so each runtime has its own active manager.
struct ActiveManager {
    engine::Ref<MenuManager> manager;
};

// Accepts menus and dialogs alike. A screen without a canvas counts as 0, below the orders handed
// out here, which start at 1.
int OrderOf(const engine::Component& screen) {
    const engine::Canvas* canvas = screen.GetComponent<engine::Canvas>();
    return canvas != nullptr ? canvas->sortingOrder : 0;
}

template <class Screen>
bool Contains(const std::vector<engine::Ref<Screen>>& list, const Screen& screen) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<Screen>& r) { return r.Get() == &screen; });
}

// Callers take the screen off its list first, so what follows no longer counts it. A destroyed
// screen must not be used after this call.
template <class Screen>
void Remove(Screen& screen) {
    if (screen.DestroyWhenClosed) {
        engine::Destroy(screen.gameObject());
    } else {
        screen.gameObject().SetActive(false);
    }
}

}  // namespace

MenuManager* MenuManager::Instance() {
    // Services belong to the current runtime, so without one there is nothing to look up.
    if (engine::Runtime::Current() == nullptr) return nullptr;
    return engine::Service<ActiveManager>().manager.Get();
}

void MenuManager::Awake() {
    // Registered before the main menu is copied, so code that runs while the copy awakes can
    // already reach Instance().
    engine::Service<ActiveManager>().manager = engine::Ref<MenuManager>(this);
    if (isDontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
    if (!mainMenu) return;
    engine::Ref<engine::GameObject> copy =
        engine::Instantiate(mainMenu->gameObject(), &transform());
    if (!copy) return;
    if (Menu<>* menu = copy->GetComponent<Menu<>>()) OpenMenu(*menu);
}

void MenuManager::OnDestroy() {
    engine::Ref<MenuManager>& active = engine::Service<ActiveManager>().manager;
    // Clears the entry only if it is still this manager; a newer one may have registered since.
    if (active.Get() == this) active = nullptr;
}

bool MenuManager::AddTemplate(const std::string& templateName) {
    engine::GameObject* root = engine::Assets::Template(templateName);
    if (root == nullptr) {
        engine::Log::Error("MenuManager: no template named '" + templateName + "'");
        return false;
    }
    // The menu is looked for first, so an object with both components is listed as a menu. The
    // list refers to the template itself, not to a copy.
    if (Menu<>* menu = root->GetComponent<Menu<>>()) {
        menuTemplates.emplace_back(menu);
        return true;
    }
    if (Dialog<>* dialog = root->GetComponent<Dialog<>>()) {
        dialogTemplates.emplace_back(dialog);
        return true;
    }
    engine::Log::Error("MenuManager: template '" + templateName + "' has no menu or dialog");
    return false;
}

// Skips empty references, so it also works for outside callers when the stack has not been tidied.
Menu<>* MenuManager::TopMenu() const {
    for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it) {
        if (*it) return it->Get();
    }
    return nullptr;
}

void MenuManager::DropEmptyScreens() {
    // Screens destroyed behind the manager's back (a scene switch, a stray Destroy) leave.
    std::erase_if(menuStack, [](const engine::Ref<Menu<>>& m) { return !m; });
    std::erase_if(dialogs, [](const engine::Ref<Dialog<>>& d) { return !d; });
}

// With no dialog open only the top menu counts: order 3 gives 4, and no menu gives 1. With dialogs
// open, their orders and the screen's own count too: a menu at 1 and a dialog at 2 give 3.
int MenuManager::NextDrawOrder(const engine::Canvas* screen) const {
    int highest = 0;
    if (!dialogs.empty()) {
        highest = screen != nullptr ? screen->sortingOrder : 0;
        for (const auto& dialog : dialogs) highest = std::max(highest, OrderOf(*dialog));
    }
    if (const Menu<>* top = TopMenu()) highest = std::max(highest, OrderOf(*top));
    return highest + 1;
}

// The counterpart of the hiding loop in OpenMenu. With A, B, C from the bottom, where only B hides
// what is beneath, C and B become active and A stays as it is.
void MenuManager::ReactivateMenus() {
    for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it) {
        (*it)->gameObject().SetActive(true);
        if ((*it)->DisableMenusUnderneath) break;
    }
}

int MenuManager::AnchorOrder() const {
    if (const Menu<>* top = TopMenu()) return OrderOf(*top);
    return dialogs.empty() ? 0 : OrderOf(*dialogs.front());
}

// Searches from the newest. A dialog at 2 under a menu opened later at 3 is not above the anchor,
// so the menu counts as in front.
Dialog<>* MenuManager::DialogAboveAnchor() const {
    const int anchor = AnchorOrder();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if (OrderOf(**it) > anchor) return it->Get();
    }
    return nullptr;
}

void MenuManager::OpenMenu(Menu<>& instance) {
    DropEmptyScreens();
    if (instance.DisableMenusUnderneath) {
        for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it) {
            // A menu that is already on the stack must not hide itself when reopened.
            if (it->Get() == &instance) continue;
            (*it)->gameObject().SetActive(false);
            // Whatever lies below this one was hidden when it opened.
            if ((*it)->DisableMenusUnderneath) break;
        }
    }
    // Order and notice come before the push, while TopMenu still returns the previous menu.
    if (engine::Canvas* canvas = instance.canvas()) canvas->sortingOrder = NextDrawOrder(canvas);
    if (Menu<>* top = TopMenu()) top->OnMenuBecameInvisible();
    instance.OnMenuBecameVisible();
    if (!Contains(menuStack, instance)) menuStack.emplace_back(&instance);
    core::HLog::Log("OpenMenu: " + instance.gameObject().name);
}

// Only the top menu can be closed; otherwise the call logs an error and leaves the stack
// unchanged.
void MenuManager::CloseMenu(Menu<>& menu) {
    DropEmptyScreens();
    // typeid of a reference to a polymorphic object gives the actual screen class, so the log
    // names that and not the base.
    const std::string name = core::ShortTypeName(typeid(menu));
    if (menuStack.empty()) {
        engine::Log::Error(name + " cannot be closed because menu stack is empty");
        return;
    }
    if (TopMenu() != &menu) {
        engine::Log::Error(name + " cannot be closed because it is not on top of stack");
        return;
    }
    CloseTopMenu();
}

void MenuManager::CloseTopMenu() {
    DropEmptyScreens();
    if (menuStack.empty()) return;
    Menu<>& closing = *menuStack.back();
    menuStack.pop_back();
    Remove(closing);

    if (dialogs.empty()) {
        if (Menu<>* top = TopMenu()) top->OnMenuBecameVisible();
        ReactivateMenus();
        return;
    }
    // The menus come back under the dialog too: a dialog draws over them, never instead.
    ReactivateMenus();
    // With the menu gone the anchor drops. Take a menu at 1, a dialog at 2 and a menu at 3:
    // closing the last puts the dialog in front again, and it gets the notice instead of the menu.
    if (Dialog<>* above = DialogAboveAnchor()) {
        above->gameObject().SetActive(true);
        above->OnDialogBecameVisible();
    } else if (Menu<>* top = TopMenu()) {
        top->OnMenuBecameVisible();
    }
}

void MenuManager::OpenDialog(Dialog<>& instance) {
    DropEmptyScreens();
    engine::Canvas* canvas = instance.canvas();
    if (canvas == nullptr) return;
    // Dialog's Open replaces this afterwards with the fixed top order when IsTopOverAll is set.
    canvas->sortingOrder = NextDrawOrder(canvas);
    if (!Contains(dialogs, instance)) dialogs.emplace_back(&instance);
    if (Menu<>* top = TopMenu()) top->OnMenuBecameInvisible();
    instance.OnDialogBecameVisible();
}

// Unlike menus, dialogs may close in any order. One that is not listed, such as a pop-up closed
// twice, is ignored.
void MenuManager::CloseDialog(Dialog<>& instance) {
    DropEmptyScreens();
    auto found = std::find_if(dialogs.begin(), dialogs.end(),
                              [&](const engine::Ref<Dialog<>>& d) { return d.Get() == &instance; });
    if (found == dialogs.end()) return;
    dialogs.erase(found);
    Remove(instance);

    if (menuStack.empty() && dialogs.empty()) return;
    Dialog<>* above = DialogAboveAnchor();
    // A hidden dialog does not count as in front; the top menu is told instead.
    if (above != nullptr && above->gameObject().activeInHierarchy()) {
        above->OnDialogBecameVisible();
    } else if (Menu<>* top = TopMenu()) {
        ReactivateMenus();
        top->OnMenuBecameVisible();
    }
}

void MenuManager::Update() {
    // Reacts to the key's release, so holding it down does not close screen after screen.
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) HandleBackKey();
}

// Passes the key to one screen at most, and that screen decides whether to close.
void MenuManager::HandleBackKey() {
    DropEmptyScreens();
    if (dialogs.empty()) {
        if (Menu<>* top = TopMenu()) top->OnBackPressed();
        return;
    }
    if (Dialog<>* above = DialogAboveAnchor()) {
        above->OnBackPressed();
    } else if (Menu<>* top = TopMenu()) {
        top->OnBackPressed();
    }
}

}  // namespace presentation::menus

/*
 * Lets menu tests compare, as plain text, what each screen was told and in which order. The
 * journalling base classes override the notifications and add a line to one Journal shared through
 * engine::Service. MenuTest registers the templates in its constructor, but a test must still call
 * MakeManager before opening a screen. Templates are found by name, so the names registered from
 * the types and those listed in MakeManager have to agree.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TypeName.h"
#include "engine/core/Assets.h"
#include "engine/core/Service.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "presentation/menus/Dialog.h"
#include "presentation/menus/Menu.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/menus/SimpleMenu.h"

namespace presentation::menus::test {

/// What the screens were told, in order: "MenuA visible", "DialogB back", ...
struct Journal {
    std::vector<std::string> lines;
};
// Returns the live list and not a copy, so a test can clear it between steps and then check just
// what follows.
inline std::vector<std::string>& Lines() {
    return engine::Service<Journal>().lines;
}
inline void Note(const std::string& who, const std::string& what) {
    Lines().push_back(who + " " + what);
}

// T is the concrete screen, which puts its own name in the line. The overrides do not call the
// versions in Menu, so a back press here is written down and nothing the base would do takes
// place.
template <class T>
class JournalMenu : public Menu<T> {
public:
    void OnMenuBecameVisible() override { Note(core::ShortTypeName<T>(), "visible"); }
    void OnMenuBecameInvisible() override { Note(core::ShortTypeName<T>(), "invisible"); }
    void OnBackPressed() override { Note(core::ShortTypeName<T>(), "back"); }
};

template <class T>
class JournalDialog : public SimpleMenu<T> {
public:
    void OnDialogBecameVisible() override { Note(core::ShortTypeName<T>(), "visible"); }
    void OnBackPressed() override { Note(core::ShortTypeName<T>(), "back"); }

protected:
    // For DialogA this adds the line "DialogA complete close".
    void OnCompleteClose() override { Note(core::ShortTypeName<T>(), "complete close"); }
};

class MenuA : public JournalMenu<MenuA> {};
class MenuB : public JournalMenu<MenuB> {};
class MenuC : public JournalMenu<MenuC> {};
/// Hidden, not destroyed, when closed.
class MenuKept : public JournalMenu<MenuKept> {
public:
    // Set in the constructor, so the choice holds from the moment the component exists.
    MenuKept() { DestroyWhenClosed = false; }
};
/// Leaves the menus beneath it shown.
class MenuOverlay : public JournalMenu<MenuOverlay> {
public:
    MenuOverlay() { DisableMenusUnderneath = false; }
};
class DialogA : public JournalDialog<DialogA> {};
class DialogB : public JournalDialog<DialogB> {};
class DialogTop : public JournalDialog<DialogTop> {
public:
    DialogTop() { IsTopOverAll = true; }
};
/// A dialog whose template lacks a canvas.
class DialogBare : public JournalDialog<DialogBare> {};
/// Never given a template.
class DialogOrphan : public JournalDialog<DialogOrphan> {};

/// A runtime with input, a manager named "Menus" and a template per test screen.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        // rt is a member and so is built before this body runs; the input system needs that
        // runtime to be there.
        input_ = &engine::InputSystem::Install();
        RegisterScreen<MenuA>();
        RegisterScreen<MenuB>();
        RegisterScreen<MenuC>();
        RegisterScreen<MenuKept>();
        RegisterScreen<MenuOverlay>();
        RegisterScreen<DialogA>();
        RegisterScreen<DialogB>();
        RegisterScreen<DialogTop>();
        // Registered by hand because RegisterScreen would add the canvas this dialog has to lack.
        engine::Assets::RegisterTemplate(
            "DialogBare", [](engine::GameObject& root) { root.AddComponent<DialogBare>(); });
    }

    /// Configures the manager before its creation step runs.
    MenuManager& MakeManager(const std::function<void(MenuManager&)>& setup = {}) {
        engine::GameObject& o = rt.Create("Menus");
        // While the object is inactive the manager does not wake, so the names and the caller's
        // setup are in place when SetActive(true) runs at the end.
        o.SetActive(false);
        MenuManager& manager = *o.AddComponent<MenuManager>();
        // These must match the registered names letter for letter. DialogOrphan is left out here
        // as well as in the constructor.
        for (const char* name : {"MenuA", "MenuB", "MenuC", "MenuKept", "MenuOverlay", "DialogA",
                                 "DialogB", "DialogTop", "DialogBare"}) {
            manager.AddTemplate(name);
        }
        // Runs after the standard names are added, so a test can extend or change them. The check
        // matters because calling an empty std::function throws.
        if (setup) setup(manager);
        o.SetActive(true);
        return manager;
    }

    // The screen must carry a Canvas, since the result is dereferenced directly.
    template <class T>
    static int Order(const T* screen) {
        return screen->template GetComponent<engine::Canvas>()->sortingOrder;
    }

    /// Escape pressed in one frame and released in the next.
    void PressBack() {
        // Queued events are handled by the following frame, so the journal can be read as soon as
        // this method returns.
        input_->Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
        rt.frame();
        input_->Queue(engine::InputEvent::KeyUp(engine::KeyCode::Escape));
        rt.frame();
    }

    engine::testing::TestRuntime rt;
    // Points at the installed system; the fixture does not delete it.
    engine::InputSystem* input_ = nullptr;

private:
    template <class T>
    static void RegisterScreen() {
        engine::Assets::RegisterTemplate(core::ShortTypeName<T>(), [](engine::GameObject& root) {
            // The canvas goes on first, so it is already there when the screen component is added.
            root.AddComponent<engine::Canvas>();
            root.AddComponent<T>();
        });
    }
};

}  // namespace presentation::menus::test

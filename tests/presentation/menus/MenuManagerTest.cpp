/*
 * Exercises MenuManager's stack of menus, its list of dialogs and the routing of the back key.
 * Opening a screen makes a copy from a template, gives it a draw order above those in use and
 * tells the screen beneath when it is covered; closing reverses this. The test screens write these
 * notifications to a journal, which the tests clear just before the step they examine. Destroyed
 * screens are checked after a further frame. Tests that loop over cases destroy the manager at the
 * end of a pass so the next one starts afresh.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "tests/presentation/menus/MenuTestSupport.h"

namespace presentation::menus::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

using MenuStackTest = MenuTest;

TEST_F(MenuStackTest, OpeningAMenuHidesTheOneBelowAndClosingItBringsItBack) {
    MakeManager();
    MenuA* a = MenuA::Open();
    MenuB* b = MenuB::Open();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Order(a), 1);
    EXPECT_EQ(Order(b), 2);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // The menu below is told it became invisible before the new one reports that it is visible.
    EXPECT_THAT(Lines(), ElementsAre("MenuA visible", "MenuA invisible", "MenuB visible"));

    Lines().clear();
    MenuB::Close();
    rt.frame();
    EXPECT_EQ(MenuB::Instance(), nullptr) << "closing destroys by default";
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_THAT(Lines(), ElementsAre("MenuA visible"));
    EXPECT_EQ(MenuManager::Instance()->MenuStack().size(), 1u);
}

TEST_F(MenuStackTest, HidingWalksDownOnlyToTheFirstMenuThatHidesItsOwnUnderneath) {
    MakeManager();
    MenuA* a = MenuA::Open();
    MenuOverlay* overlay = MenuOverlay::Open();
    EXPECT_TRUE(a->gameObject().activeSelf()) << "an overlay menu leaves the one beneath shown";

    // Opening MenuC hides the overlay. The overlay does not hide what is beneath it, so the walk
    // continues down and hides MenuA as well. Closing MenuC has to bring both back.
    MenuC* c = MenuC::Open();
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_FALSE(a->gameObject().activeSelf());

    MenuC::Close();
    rt.frame();
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(MenuC::Instance(), nullptr);
    (void)c;
}

TEST_F(MenuStackTest, AMenuKeptOnCloseIsHiddenAndReusedByTheNextOpen) {
    MakeManager();
    MenuA::Open();
    MenuKept* kept = MenuKept::Open();
    MenuKept::Close();
    rt.frame();
    // The instance survives its close in an inactive state, and the next Open activates that same
    // object without making a copy.
    ASSERT_EQ(MenuKept::Instance(), kept);
    EXPECT_FALSE(kept->gameObject().activeSelf());

    EXPECT_EQ(MenuKept::Open(), kept);
    EXPECT_TRUE(kept->gameObject().activeSelf());
}

TEST_F(MenuStackTest, ADestroyedMenuReopenedInTheSameFrameIsAFreshCopy) {
    MakeManager();
    MenuA* first = MenuA::Open();
    // No frame runs between Close and the second Open, so the old copy may still be awaiting
    // destruction. Open must not hand it back, and its later teardown must leave Instance pointing
    // at the new copy.
    MenuA::Close();
    MenuA* second = MenuA::Open();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    rt.frame();
    EXPECT_EQ(MenuA::Instance(), second) << "the old copy's teardown must not clear the new one";
    EXPECT_EQ(MenuManager::Instance()->MenuStack().size(), 1u);
}

TEST_F(MenuStackTest, ClosingAMenuThatIsNotOnTopLogsAndChangesNothing) {
    struct Case {
        const char* name;
        bool openMenus;
        const char* error;
    };
    for (const Case& c :
         {Case{"empty stack", false, "cannot be closed because menu stack is empty"},
          Case{"not on top", true, "cannot be closed because it is not on top of stack"}}) {
        SCOPED_TRACE(c.name);
        MenuManager& manager = MakeManager();
        // A copy the stack does not hold yet: the one asked to close.
        MenuA* a = manager.CreateInstance<MenuA>();
        // In the second case the stack holds MenuA with MenuB above it, so closing MenuA is
        // refused and the size stays 2. In the first case nothing is opened and the size stays 0.
        if (c.openMenus) {
            manager.OpenMenu(*a);
            MenuB::Open();
        }
        const size_t before = manager.MenuStack().size();

        engine::LogCapture log;
        manager.CloseMenu(*a);
        EXPECT_TRUE(log.Contains(std::string("MenuA ") + c.error));
        EXPECT_EQ(manager.MenuStack().size(), before);
        // Ends this pass's manager along with its stack, so the next case begins with an empty
        // one.
        engine::DestroyImmediate(manager.gameObject());
        rt.frame();
    }
}

TEST_F(MenuStackTest, TheMainMenuOpensWhenTheManagerIsCreated) {
    // mainMenu refers to the template's component, not to a live screen. The manager opens a copy
    // of it and parents that copy to itself.
    engine::GameObject* templ = engine::Assets::Template("MenuA");
    MenuManager& manager =
        MakeManager([&](MenuManager& m) { m.mainMenu = templ->GetComponent<MenuA>(); });
    ASSERT_NE(MenuA::Instance(), nullptr);
    EXPECT_EQ(manager.TopMenu(), MenuA::Instance());
    EXPECT_EQ(&MenuA::Instance()->transform().parent()->gameObject(), &manager.gameObject());
    EXPECT_EQ(MenuManager::Instance(), &manager);

    engine::DestroyImmediate(manager.gameObject());
    EXPECT_EQ(MenuManager::Instance(), nullptr);
}

TEST_F(MenuStackTest, APersistentManagerKeepsItsScreensAcrossASceneLoad) {
    engine::SceneRegistry::Register({"Other", "Scenes/Other", -1, nullptr, 0.1});
    for (const bool persistent : {true, false}) {
        SCOPED_TRACE(persistent ? "persistent" : "scene-scoped");
        // The flag is set in the setup callback, before the manager is in use.
        MakeManager([&](MenuManager& m) { m.isDontDestroyOnLoad = persistent; });
        MenuA::Open();
        DialogA::Open();
        engine::SceneManager::LoadScene("Other");
        rt.frame();
        // The screens share the manager's fate: they survive the load when it is persistent and go
        // with it when it is scene-scoped.
        EXPECT_EQ(MenuManager::Instance() != nullptr, persistent);
        EXPECT_EQ(MenuA::Instance() != nullptr, persistent);
        EXPECT_EQ(DialogA::Instance() != nullptr, persistent);
        // After the persistent pass the manager is still alive and has to be removed before the
        // next pass creates its own.
        if (MenuManager* m = MenuManager::Instance()) engine::DestroyImmediate(m->gameObject());
    }
}

using DialogOrderTest = MenuTest;

TEST_F(DialogOrderTest, LaterDialogsDrawAboveAndClosingThemUncoversTheOnesBelow) {
    MakeManager();
    MenuA* menu = MenuA::Open();
    DialogA* a = DialogA::Open();
    DialogB* b = DialogB::Open();
    // Dialogs take the next free order above the menu: with the menu at 1, they get 2 and 3.
    EXPECT_EQ(Order(a), Order(menu) + 1);
    EXPECT_EQ(Order(b), Order(menu) + 2);
    EXPECT_TRUE(menu->gameObject().activeSelf()) << "a dialog draws over the menu, not instead";

    Lines().clear();
    // Closing the upper dialog notifies the next screen down, which is DialogA. The menu hears
    // that it is visible only when DialogA closes too.
    DialogB::Close();
    EXPECT_THAT(Lines(), ElementsAre("DialogA visible"));
    Lines().clear();
    DialogA::Close();
    EXPECT_THAT(Lines(), ElementsAre("MenuA visible"));
    rt.frame();
    EXPECT_THAT(MenuManager::Instance()->Dialogs(), IsEmpty());
}

TEST_F(DialogOrderTest, ReopeningAnOpenDialogKeepsOneEntryAndRaisesItAboveTheOthers) {
    MenuManager& manager = MakeManager();
    MenuA::Open();
    DialogA* a = DialogA::Open();
    DialogB* b = DialogB::Open();
    // DialogA started at 2, below DialogB at 3. Opening it again raises it above 3 and adds no
    // second entry, so the list still holds two.
    EXPECT_EQ(DialogA::Open(), a);
    EXPECT_EQ(manager.Dialogs().size(), 2u);
    EXPECT_GT(Order(a), Order(b));
}

TEST_F(DialogOrderTest, ATopOverAllDialogDrawsAt30000) {
    MakeManager();
    MenuA::Open();
    DialogTop* top = DialogTop::Open();
    EXPECT_EQ(Order(top), 30000);
    // The next order is one above the highest in use, so an ordinary dialog opened after the
    // top-most one gets 30001 and draws over it.
    DialogA* later = DialogA::Open();
    EXPECT_EQ(Order(later), 30001) << "still counted as the highest order in use";
}

TEST_F(DialogOrderTest, ADialogWithoutACanvasIsNotOpened) {
    MenuManager& manager = MakeManager();
    MenuA::Open();
    Lines().clear();
    // Open still returns the created instance, so a non-null result does not prove that the dialog
    // was added to the list.
    EXPECT_NE(DialogBare::Open(), nullptr);
    EXPECT_THAT(manager.Dialogs(), IsEmpty());
    EXPECT_THAT(Lines(), IsEmpty()) << "the menu below is not told it became invisible";
}

TEST_F(DialogOrderTest, ClosingADialogThatIsNotOpenDoesNothing) {
    MenuManager& manager = MakeManager();
    MenuA::Open();
    // CreateDialog makes the instance without listing it. CloseDialog must recognise that and
    // neither notify the menu nor destroy the dialog.
    DialogA* a = manager.CreateDialog<DialogA>();
    Lines().clear();
    manager.CloseDialog(*a);
    EXPECT_THAT(Lines(), IsEmpty());
    rt.frame();
    EXPECT_EQ(DialogA::Instance(), a) << "not destroyed";
    DialogB::Close();  // no instance at all
}

TEST_F(DialogOrderTest, ClosingTheTopMenuUncoversTheDialogAboveTheNewTopOrElseTheMenu) {
    struct Case {
        const char* name;
        bool dialogFirst;  // opened before the menus, so it draws beneath them
        const char* expected;
    };
    for (const Case& c : {Case{"dialog above the new top", false, "DialogA visible"},
                          Case{"dialog beneath the new top", true, "MenuA visible"}}) {
        SCOPED_TRACE(c.name);
        MenuManager& manager = MakeManager();
        // Opening order decides draw order. Opened first, DialogA lies beneath MenuA; opened
        // between the two menus, it lies above MenuA and below MenuB.
        if (c.dialogFirst) DialogA::Open();
        MenuA::Open();
        if (!c.dialogFirst) DialogA::Open();
        MenuB::Open();
        Lines().clear();
        MenuB::Close();
        ASSERT_FALSE(Lines().empty());
        // Once MenuB is gone, the screen told it is visible is the front-most one left: DialogA if
        // it draws above MenuA, otherwise MenuA.
        EXPECT_EQ(Lines().front(), c.expected);
        EXPECT_TRUE(MenuA::Instance()->gameObject().activeSelf()) << "shown under the dialog too";
        engine::DestroyImmediate(manager.gameObject());
        rt.frame();
    }
}

TEST_F(DialogOrderTest, OpeningAScreenWithoutATemplateLogsTheClassAndOpensNothing) {
    MenuManager& manager = MakeManager();
    engine::LogCapture log;
    // Open turns a missing template into a log entry and a null result, whereas GetDialogTemplate,
    // called directly, throws an error whose text ends with the class name.
    EXPECT_EQ(DialogOrphan::Open(), nullptr);
    EXPECT_TRUE(log.Contains("DialogOrphan"));
    EXPECT_THAT(manager.Dialogs(), IsEmpty());
    try {
        manager.GetDialogTemplate<DialogOrphan>();
        ADD_FAILURE() << "expected a missing-reference error";
    } catch (const MissingReferenceException& e) {
        EXPECT_THAT(e.what(), EndsWith("DialogOrphan"));
    }
}

TEST_F(DialogOrderTest, TemplatesMatchTheExactClass) {
    MenuManager& manager = MakeManager();
    // Addresses are compared, so the lookup must return the registered template's own component
    // and not a copy.
    EXPECT_EQ(&manager.GetDialogTemplate<DialogB>(),
              engine::Assets::Template("DialogB")->GetComponent<DialogB>());
    EXPECT_EQ(&manager.GetTemplate<MenuB>(),
              engine::Assets::Template("MenuB")->GetComponent<MenuB>());
    engine::LogCapture log;
    EXPECT_FALSE(manager.AddTemplate("NoSuchScreen"));
    EXPECT_TRUE(log.Contains("NoSuchScreen"));
}

TEST_F(DialogOrderTest, WithoutAManagerOpeningLogsAndReturnsNull) {
    engine::LogCapture log;
    EXPECT_EQ(DialogA::Open(), nullptr);
    EXPECT_EQ(MenuA::Open(), nullptr);
    EXPECT_TRUE(log.Contains("no MenuManager"));
    // Closing without a manager must simply return, as there is no instance to close.
    DialogA::Close();
    MenuA::Close();
}

using BackKeyTest = MenuTest;

TEST_F(BackKeyTest, TheBackKeyGoesToTheScreenInFront) {
    struct Case {
        const char* name;
        std::vector<const char*> open;
        const char* expected;
    };
    const Case cases[] = {
        {"a menu alone", {"MenuA"}, "MenuA back"},
        {"a dialog over the menu", {"MenuA", "DialogA"}, "DialogA back"},
        {"the later of two dialogs", {"MenuA", "DialogA", "DialogB"}, "DialogB back"},
        {"dialogs alone: the one above the first", {"DialogA", "DialogB"}, "DialogB back"},
        {"a menu opened over a dialog", {"DialogA", "MenuA"}, "MenuA back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuManager& manager = MakeManager();
        // The names are opened in the order listed, because that order determines which screen
        // ends up in front.
        for (const std::string name : c.open) {
            if (name == "MenuA") MenuA::Open();
            if (name == "DialogA") DialogA::Open();
            if (name == "DialogB") DialogB::Open();
        }
        Lines().clear();
        PressBack();
        // The journal must hold exactly one line, so the key reaches the front screen and is not
        // passed on to those behind it.
        EXPECT_THAT(Lines(), ElementsAre(c.expected));
        engine::DestroyImmediate(manager.gameObject());
        rt.frame();
    }
}

TEST_F(BackKeyTest, OnlyTheReleaseCountsAndOnlyOnce) {
    MakeManager();
    MenuA::Open();
    Lines().clear();
    // The key is held down over two frames without effect. The release then triggers one back
    // action, and the extra frame shows that it is not repeated.
    input_->Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    rt.frame();
    rt.frame();
    EXPECT_THAT(Lines(), IsEmpty());
    input_->Queue(engine::InputEvent::KeyUp(engine::KeyCode::Escape));
    rt.frame();
    rt.frame();
    EXPECT_THAT(Lines(), ElementsAre("MenuA back"));
}

}  // namespace
}  // namespace presentation::menus::test

/*
 * Drives the home screen by taps and the back key and watches what follows: which recipe menu is
 * open, which game mode and recipe are selected, and which scene is loaded once the fade is over.
 * Menus are reached through their `Instance()`, while the choice of recipe is read from
 * `ManagerGameDontDestroy`, which outlives the scene. The last test runs two shells in turn on one
 * settings file to imitate a restart.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/Home.h"
#include "engine/core/Time.h"
#include "engine/settings/Settings.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "engine/testing/ScratchFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "gameplay/GameGlobalStatic.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/home/MenuDrinkMode.h"
#include "gameplay/home/MenuFadeOut.h"
#include "gameplay/home/MenuHome.h"
#include "gameplay/home/MenuNormalMode.h"
#include "gameplay/home/RecipeUiItem.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/ToggleMusic.h"
#include "presentation/sound/ToggleSound.h"
#include "tests/content/scenes/ShellTestSupport.h"

namespace content {
namespace {

using gameplay::home::MenuDrinkMode;
using gameplay::home::MenuHome;
using gameplay::home::MenuNormalMode;

class HomeSceneTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can use `home`
    // without checking it again.
    void SetUp() override {
        shell.Load(kHomeScene);
        home = engine::FindObjectOfType<MenuHome>();
        ASSERT_NE(home, nullptr);
    }

    /// Whether the menu of class T is open and drawn.
    template <class T>
    static bool Open() {
        // The null check comes first because a menu that has not been opened may have no instance.
        return T::Instance() != nullptr && T::Instance()->gameObject().activeInHierarchy();
    }

    testing::ShellRuntime shell;
    // Belongs to the scene loaded last; a test that loads the home screen again must find it anew.
    MenuHome* home = nullptr;
};

TEST_F(HomeSceneTest, TheModeButtonsOpenTheirRecipeMenusWhichTheBackKeyAndBackButtonClose) {
    struct Case {
        const char* name;
        // A pointer to member names the button without tying it to one `MenuHome`; it is applied
        // to the current `home` at the tap.
        engine::Ref<engine::Button> MenuHome::*button;
        bool (*open)();
        // A function, so that the menu's instance is looked up when the button is needed, with the
        // menu already open.
        engine::Button* (*back)();
    };
    const Case cases[] = {
        {"normal", &MenuHome::ButtonNormalMode, &Open<MenuNormalMode>,
         [] { return MenuNormalMode::Instance()->BackButton.Get(); }},
        {"drink", &MenuHome::ButtonDrinkMode, &Open<MenuDrinkMode>,
         [] { return MenuDrinkMode::Instance()->BackButton.Get(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell.Tap(*(home->*c.button));
        ASSERT_TRUE(c.open());
        EXPECT_EQ(gameplay::GameGlobalStatic::CurrentGameMode(), c.name);
        // The menu of this case is known to be open, so this says that the other one is closed.
        EXPECT_FALSE(Open<MenuNormalMode>() && Open<MenuDrinkMode>());
        shell.Back();
        EXPECT_FALSE(c.open()) << "Escape closes the open recipe menu";

        // Opened a second time to try the other way out, which also shows that closing by the back
        // key leaves the menu usable.
        shell.Tap(*(home->*c.button));
        ASSERT_TRUE(c.open());
        shell.Tap(*c.back());
        EXPECT_FALSE(c.open()) << "so does its back button";
    }
}

TEST_F(HomeSceneTest, AfterReturningHomeTheBackKeyStillReachesTheRecipeMenu) {
    // The fixture has loaded the home screen once already, so this is the second visit.
    shell.Load(kHomeScene);  // as the gameplay scenes return
    home = engine::FindObjectOfType<MenuHome>();
    ASSERT_NE(home, nullptr);
    shell.Tap(*home->ButtonDrinkMode);
    ASSERT_TRUE(Open<MenuDrinkMode>());
    shell.Back();
    EXPECT_FALSE(Open<MenuDrinkMode>());
}

TEST_F(HomeSceneTest, TheMenusListTheCatalogueRecipesInAScrollingList) {
    shell.Tap(*home->ButtonNormalMode);
    ASSERT_TRUE(Open<MenuNormalMode>());
    auto items = MenuNormalMode::Instance()
                     ->gameObject()
                     .GetComponentsInChildren<gameplay::home::RecipeUiItem>();
    // A lower bound, so that recipes can be added to the catalogue without touching the test.
    EXPECT_GE(items.size(), 8u);
    for (auto* item : items) EXPECT_NE(item->DrinkRecipe, nullptr);
    EXPECT_NE(MenuNormalMode::Instance()->gameObject().GetComponentInChildren<engine::ScrollRect>(),
              nullptr);
}

TEST_F(HomeSceneTest, ARecipeFadesTheScreenAndLoadsTheGameplaySceneWithThatRecipe) {
    shell.Tap(*home->ButtonNormalMode);
    ASSERT_TRUE(Open<MenuNormalMode>());
    auto* item = MenuNormalMode::Instance()
                     ->gameObject()
                     .GetComponentInChildren<gameplay::home::RecipeUiItem>();
    ASSERT_NE(item, nullptr);

    // The row goes with the home screen; the recipe is the catalogue's and stays.
    const auto recipe = item->DrinkRecipe;
    shell.Tap(*item);
    // Checked before any time is advanced: the recipe is stored by the press itself, not by the
    // end of the fade.
    EXPECT_EQ(gameplay::ManagerGameDontDestroy::Instance()->SelectedDrinkRecipe, recipe);
    EXPECT_NE(gameplay::home::MenuFadeOut::Instance(), nullptr) << "the press fades the screen";
    // Long enough for the fade to cover the screen and for the scene to change.
    shell.rt().advance(3.0);
    EXPECT_EQ(shell.ActiveScene(), "GamePlay");
    EXPECT_EQ(gameplay::ManagerGameDontDestroy::Instance()->SelectedDrinkRecipe, recipe)
        << "the level is built from the chosen recipe";
}

TEST_F(HomeSceneTest, BuffetAndTrollOpenTheirOwnScenesWithNoRecipeAndNoRecipeMenu) {
    struct Case {
        engine::Ref<engine::Button> MenuHome::*button;
        const char* scene;
        const char* mode;
    };
    const Case cases[] = {{&MenuHome::ButtonBuffetMode, "Buffet", "buffet"},
                          {&MenuHome::ButtonRedarMode, "Redar", "redar"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The previous case has ended in another scene, so every case starts from a fresh home
        // screen.
        shell.Load(kHomeScene);
        home = engine::FindObjectOfType<MenuHome>();
        ASSERT_NE(home, nullptr);
        shell.Tap(*(home->*c.button));
        // Checked right after the tap and once more in the new scene, so a menu that opens late is
        // caught as well.
        EXPECT_FALSE(Open<MenuNormalMode>() || Open<MenuDrinkMode>());
        shell.rt().advance(3.0);
        EXPECT_EQ(shell.ActiveScene(), c.scene);
        EXPECT_EQ(gameplay::GameGlobalStatic::CurrentGameMode(), c.mode);
        EXPECT_EQ(gameplay::ManagerGameDontDestroy::Instance()->SelectedDrinkRecipe, nullptr);
        EXPECT_FALSE(Open<MenuNormalMode>() || Open<MenuDrinkMode>());
    }
}

TEST_F(HomeSceneTest, TheFadeCoversRunsTheFadeInHandlersThenClearsRunsTheOthersAndCloses) {
    auto* fade = gameplay::home::MenuFadeOut::Show();
    ASSERT_NE(fade, nullptr);
    std::vector<std::string> journal;
    fade->OnFadeIn += [&] { journal.push_back("in"); };
    fade->OnFadeOut += [&] { journal.push_back("out"); };
    auto* group = fade->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // In real time, so a paused game still fades.
    engine::Time::SetTimeScale(0);
    // The times add up to 0.15, 0.35 and 0.95 s. At the first the screen is partly covered and no
    // handler has run; at the second it is fully covered and the fade-in handler has run; by the
    // third the fade-out handler has followed.
    shell.rt().advance(0.15);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    EXPECT_TRUE(journal.empty());
    shell.rt().advance(0.2);
    // Comparing the whole journal also catches a handler that runs twice.
    EXPECT_EQ(journal, std::vector<std::string>{"in"});
    EXPECT_FLOAT_EQ(group->alpha, 1);
    shell.rt().advance(0.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"in", "out"}));
    // One more frame lets the closed fade be removed before its instance is looked for.
    shell.rt().frame();
    EXPECT_EQ(gameplay::home::MenuFadeOut::Instance(), nullptr);
}

// Stands outside the fixture because it has to create and destroy the shells itself.
TEST(HomeSceneSettingsTest, MutedMusicAndSoundStayMutedAfterARestart) {
    engine::testing::ScratchFolder folder("mixsip-home");
    auto file = folder / "settings.db";
    {
        // The block ends the first shell before the second is made, so only the settings file can
        // carry the muted state across.
        testing::ShellRuntime shell;
        // The store is set before the scene is loaded, so that the toggles and the sound manager
        // start from what the file holds.
        engine::Settings::Use(engine::SqliteSettingsStore::Open(file));
        shell.Load(kHomeScene);
        auto* music = engine::FindObjectOfType<presentation::sound::ToggleMusic>();
        auto* sound = engine::FindObjectOfType<presentation::sound::ToggleSound>();
        ASSERT_NE(music, nullptr);
        ASSERT_NE(sound, nullptr);
        // A new file gives the starting state: music on and playing. Without this check the
        // toggles could have been off before the taps.
        ASSERT_TRUE(music->GetComponent<engine::Toggle>()->isOn());
        auto* manager = presentation::sound::SoundManager::Instance();
        EXPECT_TRUE(manager->musicSource->isPlaying());

        shell.Tap(*music);
        shell.Tap(*sound);
        EXPECT_FALSE(music->GetComponent<engine::Toggle>()->isOn());
        EXPECT_FALSE(sound->GetComponent<engine::Toggle>()->isOn());
        EXPECT_TRUE(manager->IsMusicMute());
        EXPECT_TRUE(manager->IsSoundMute());
    }
    testing::ShellRuntime shell;
    engine::Settings::Use(engine::SqliteSettingsStore::Open(file));
    shell.Load(kHomeScene);
    auto* music = engine::FindObjectOfType<presentation::sound::ToggleMusic>();
    auto* sound = engine::FindObjectOfType<presentation::sound::ToggleSound>();
    // On means audible, so a muted toggle comes back as off.
    EXPECT_FALSE(music->GetComponent<engine::Toggle>()->isOn());
    EXPECT_FALSE(sound->GetComponent<engine::Toggle>()->isOn());
    EXPECT_FALSE(presentation::sound::SoundManager::Instance()->musicSource->isPlaying());

    // Turned on again, the music starts over.
    shell.Tap(*music);
    EXPECT_TRUE(presentation::sound::SoundManager::Instance()->musicSource->isPlaying());
}

}  // namespace
}  // namespace content

/*
 * Drives the home screen through visits to its scene, presses on the four mode buttons, the two
 * recipe menus and the fade menu. HomeTest::SetUp builds the persistent objects, registers a Home
 * scene that BuildHome fills on loading, and makes the first visit itself, so its tests start from
 * a returning player's state. A press then changes the game mode, the open menu or the active
 * scene, and the ad requests it causes are read back from the ServiceRecorder. Scene changes and
 * menu closings are checked after a further frame. Two tests skip the fixture and build a smaller
 * runtime of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/GameServicesController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "gameplay/GameGlobalStatic.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/home/ManagerHome.h"
#include "gameplay/home/MenuDrinkMode.h"
#include "gameplay/home/MenuFadeOut.h"
#include "gameplay/home/MenuHome.h"
#include "gameplay/home/MenuNormalMode.h"
#include "gameplay/home/RecipeUiItem.h"
#include "presentation/menus/MenuManager.h"
#include "services/FirebaseRemoteConfigProvider.h"
#include "services/ServiceRecorder.h"
#include "startup/AndroidNotificationHelper.h"

namespace gameplay::home {
namespace {

using engine::GameObject;
using engine::Ref;
using services::ServiceRecorder;

/// The places of the ad requests the null ad layer received, of one kind, in order.
std::vector<std::string> Places(const std::string& call) {
    std::vector<std::string> places;
    for (const auto& c : ServiceRecorder::Current()->Calls(ServiceRecorder::Ads)) {
        if (c.name != call) continue;
        const auto* place = c.Find("place");
        // A request without a place still adds an empty string, so the list has one entry per
        // matching request and its length can be compared too.
        places.push_back(place != nullptr ? std::get<std::string>(*place) : "");
    }
    return places;
}

/// A recipe menu template: a canvas, the menu, a back button and one recipe item.
template <class Menu>
void RecipeMenuTemplate(GameObject& root) {
    root.AddComponent<engine::Canvas>();
    auto menu = root.AddComponent<Menu>();
    GameObject& back = GameObject::Create("Back", root);
    menu->BackButton = Ref<engine::Button>(back.AddComponent<engine::Button>().Get());
    GameObject& item = GameObject::Create("Recipe", root);
    item.AddComponent<engine::Button>();
    // The recipe stays blank: its pointer alone identifies it, and that pointer is what gets
    // compared with SelectedDrinkRecipe after a press.
    item.AddComponent<RecipeUiItem>()->DrinkRecipe = std::make_shared<gameplay::DrinkRecipe>();
}

/// The persistent services, a menu manager with the home templates, and a home scene as the
/// game authors it, with empty stand-ins for the scenes the modes lead to.
class HomeTest : public ::testing::Test {
protected:
    // Order matters here: scenes and templates are registered before anything refers to them by
    // name, and the persistent objects exist before Home is loaded.
    void SetUp() override {
        for (const char* name : {"GamePlay", "Buffet", "Redar"}) {
            engine::SceneRegistry::Register({name, name, -1, [](engine::Scene&) {}});
        }
        // The builder runs again at each load of Home, so `home` ends up pointing to the newest
        // menu.
        engine::SceneRegistry::Register(
            {"Home", "Home", 1, [this](engine::Scene&) { BuildHome(); }});
        // These names must match the ones given to AddTemplate below.
        engine::Assets::RegisterTemplate("normal", RecipeMenuTemplate<MenuNormalMode>);
        engine::Assets::RegisterTemplate("drink", RecipeMenuTemplate<MenuDrinkMode>);

        remote = rt.Create("Remote").AddComponent<services::FirebaseRemoteConfigProvider>().Get();
        ads = rt.Create("Ads").AddComponent<ads::GameServicesController>().Get();
        ads->IsDisableAds = false;  // the requests then reach the recorder
        GameObject& gameObject = rt.Create("Game");
        // Kept inactive until the scene paths are filled in, so the component first becomes active
        // with its settings complete. The menu manager below is handled the same way.
        gameObject.SetActive(false);
        game = gameObject.AddComponent<ManagerGameDontDestroy>().Get();
        game->SceneNormalMode.scenePath = "GamePlay";
        game->SceneBuffetMode.scenePath = "Buffet";
        game->SceneRedarMode.scenePath = "Redar";
        gameObject.SetActive(true);
        GameObject& menus = rt.Create("Menus");
        menus.SetActive(false);
        auto manager = menus.AddComponent<presentation::menus::MenuManager>();
        // The menus must survive the scene loads that the mode buttons and ReturnHome cause.
        manager->isDontDestroyOnLoad = true;
        manager->AddTemplate("normal");
        manager->AddTemplate("drink");
        menus.SetActive(true);
        engine::SceneManager::LoadScene("Home");
        rt.frame();
        rt.frame();
        // Drops the calls made by the set-up and the first visit, so a test sees just the requests
        // it caused. The fact that a first visit took place is kept.
        ServiceRecorder::Current()->Clear();
    }

    // Stands in for the authored scene: the manager, and a menu whose four buttons are its
    // children. Since it replaces `home`, a MenuHome pointer taken before a reload must not be
    // used after it.
    void BuildHome() {
        GameObject::Create("ManagerHome").AddComponent<ManagerHome>();
        GameObject& root = GameObject::Create("MenuHome");
        auto menu = root.AddComponent<MenuHome>();
        auto button = [&](const char* name) {
            return Ref<engine::Button>(
                GameObject::Create(name, root).AddComponent<engine::Button>().Get());
        };
        menu->ButtonNormalMode = button("Normal");
        menu->ButtonDrinkMode = button("Drink");
        menu->ButtonBuffetMode = button("Buffet");
        menu->ButtonRedarMode = button("Redar");
        home = menu.Get();
    }

    void ReturnHome() {
        engine::SceneManager::LoadScene("Home");
        rt.frame();
        rt.frame();
    }

    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    engine::testing::TestRuntime rt;
    // The remote, ads and game pointers refer to objects that persist across scene loads; `home`
    // belongs to the loaded Home scene.
    services::FirebaseRemoteConfigProvider* remote = nullptr;
    ads::GameServicesController* ads = nullptr;
    ManagerGameDontDestroy* game = nullptr;
    MenuHome* home = nullptr;
};

TEST_F(HomeTest, OnlyReturningVisitsShowTheHomeBannerAndEveryVisitResetsThePlayThrough) {
    // SetUp made the first visit of the run.
    EXPECT_TRUE(ManagerHome::isCanShowBanner());
    ReturnHome();
    EXPECT_EQ(Places("ShowBanner"), std::vector<std::string>{"on_home_screen"});

    game->SelectedDrinkRecipe = std::make_shared<DrinkRecipe>();
    // A chosen recipe and a frozen clock imitate a play-through left halfway; the next visit has
    // to undo both.
    engine::Time::SetTimeScale(0);
    ReturnHome();
    EXPECT_EQ(game->SelectedDrinkRecipe, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    // Nothing was cleared since the first return, so two returns leave two entries.
    EXPECT_EQ(Places("ShowBanner"), (std::vector<std::string>{"on_home_screen", "on_home_screen"}));
}

TEST(ManagerHomeTest, TheFirstVisitOfARunShowsNoHomeBanner) {
    engine::testing::TestRuntime rt;
    startup::AndroidNotificationHelper::Init();  // the start-up hook of the program
    // The flag is static. It has to start false in a new runtime even when earlier tests in the
    // same process have already visited Home.
    EXPECT_FALSE(ManagerHome::isCanShowBanner());
    rt.Create("Ads").AddComponent<ads::GameServicesController>()->IsDisableAds = false;
    rt.Create("ManagerHome").AddComponent<ManagerHome>();
    rt.frame();
    EXPECT_TRUE(Places("ShowBanner").empty());
    // The visit itself turns the flag on, which is why the next one may show the banner.
    EXPECT_TRUE(ManagerHome::isCanShowBanner());
    // It also asked for the notification permission and preloaded a rewarded video.
    EXPECT_EQ(
        ServiceRecorder::Current()->Count(ServiceRecorder::Notification, "RequestForNotification"),
        1u);
    EXPECT_EQ(ServiceRecorder::Current()->Count(ServiceRecorder::Ads, "LoadReward"), 1u);
}

// One mode button with what its press must cause: the game mode, the place of the interstitial,
// the menu that opens and the scene that is active afterwards.
struct ModeCase {
    const char* button;
    const char* mode;
    const char* place;
    bool normalMenu;
    bool drinkMenu;
    const char* scene;  // where the press leads, or "Home"
};

// The first two modes open a recipe menu and stay on Home; the other two load their scene at once
// and open no recipe menu.
const ModeCase kModes[] = {
    {"Normal", "normal", "click_normal_mode", true, false, "Home"},
    {"Drink", "drink", "click_drink_mode", false, true, "Home"},
    {"Buffet", "buffet", "click_buffet_mode", false, false, "Buffet"},
    {"Redar", "redar", "click_redar_mode", false, false, "Redar"},
};

// Any name other than the first three yields the Redar button, so a new mode needs its own line
// here.
engine::Button* ButtonOf(MenuHome& home, const std::string& name) {
    if (name == "Normal") return home.ButtonNormalMode.Get();
    if (name == "Drink") return home.ButtonDrinkMode.Get();
    if (name == "Buffet") return home.ButtonBuffetMode.Get();
    return home.ButtonRedarMode.Get();
}

TEST_F(HomeTest, EachModeButtonSetsItsLabelAsksForItsInterstitialAndOpensOnlyItsOwnMenu) {
    // Two settings times four modes give eight rounds in one fixture, so each round has to leave
    // Home loaded and both menus closed for the next.
    for (bool interOnButton : {true, false}) {
        for (const auto& c : kModes) {
            SCOPED_TRACE(std::string(c.button) + (interOnButton ? " with" : " without") +
                         " interstitials on buttons");
            remote->ActivateRemoteValues(
                {{"is_enable_inter_on_button", interOnButton ? "true" : "false"}});
            // A value that no button sets, so the mode checked below must come from this press and
            // not from the previous round.
            GameGlobalStatic::CurrentGameMode() = "none";
            ServiceRecorder::Current()->Clear();

            // `home` is read again in each round because the Buffet and Redar rounds reload the
            // scene.
            ButtonOf(*home, c.button)->Press();
            rt.frame();

            EXPECT_EQ(GameGlobalStatic::CurrentGameMode(), c.mode);
            std::vector<std::string> expected;
            // With the setting off the expected list stays empty: the press must still switch
            // modes, but ask for no interstitial.
            if (interOnButton) expected.push_back(c.place);
            EXPECT_EQ(Places("ShowUILoadingAds"), expected);
            EXPECT_EQ(MenuNormalMode::Instance() != nullptr, c.normalMenu);
            EXPECT_EQ(MenuDrinkMode::Instance() != nullptr, c.drinkMenu);
            EXPECT_EQ(ActiveScene(), c.scene);

            // Both are hidden whichever mode was pressed, so Hide is also called for a menu that
            // is not open.
            MenuNormalMode::Hide();
            MenuDrinkMode::Hide();
            if (ActiveScene() != "Home") ReturnHome();
            rt.frame();
        }
    }
}

TEST_F(HomeTest, ARecipeMenuShowsItsBannerAndItsRecipePlaysEvenWithoutButtonInterstitials) {
    // Turns off the interstitials of the mode buttons. The one for choosing a recipe does not
    // depend on this value and is still expected below.
    remote->ActivateRemoteValues({{"is_enable_inter_on_button", "false"}});
    home->ButtonDrinkMode->Press();
    rt.frame();
    ASSERT_NE(MenuDrinkMode::Instance(), nullptr);
    EXPECT_EQ(Places("ShowBanner"), std::vector<std::string>{"menu_choose_drink"});

    auto* item = MenuDrinkMode::Instance()->gameObject().GetComponentInChildren<RecipeUiItem>();
    ASSERT_NE(item, nullptr);
    item->GetComponent<engine::Button>()->Press();
    // Checked before the next frame: the press itself asks for the ad and stores the recipe, while
    // the scene change is checked one frame later.
    EXPECT_EQ(Places("ShowUILoadingAds"), std::vector<std::string>{"click_choose_recipe"});
    EXPECT_EQ(game->SelectedDrinkRecipe, item->DrinkRecipe);
    rt.frame();
    EXPECT_EQ(ActiveScene(), "GamePlay");
}

TEST_F(HomeTest, TheBackButtonClosesTheRecipeMenu) {
    home->ButtonNormalMode->Press();
    rt.frame();
    ASSERT_NE(MenuNormalMode::Instance(), nullptr);
    MenuNormalMode::Instance()->BackButton->Press();
    // Closing is completed by the next frame, so the instance is checked after it.
    rt.frame();
    EXPECT_EQ(MenuNormalMode::Instance(), nullptr);
    EXPECT_EQ(ActiveScene(), "Home");
}

TEST(MenuFadeOutTest, CoveredRunsTheFadeInHandlersAndClearRunsTheFadeOutOnesThenCloses) {
    engine::testing::TestRuntime rt;
    engine::Assets::RegisterTemplate("fade", [](GameObject& root) {
        root.AddComponent<engine::Canvas>();
        root.AddComponent<MenuFadeOut>();
    });
    GameObject& menus = rt.Create("Menus");
    menus.SetActive(false);
    menus.AddComponent<presentation::menus::MenuManager>()->AddTemplate("fade");
    menus.SetActive(true);

    std::vector<std::string> journal;
    // The handlers are added to the instance that Show returns, so the test plays the part of the
    // code that asked for the fade.
    MenuFadeOut* fade = MenuFadeOut::Show();
    ASSERT_NE(fade, nullptr);
    fade->OnFadeInComplete();  // without handlers: nothing to run
    fade->OnFadeIn += [&] { journal.push_back("in"); };
    fade->OnFadeOut += [&] { journal.push_back("out"); };
    fade->OnFadeInComplete();
    // A single entry shows that covering the screen ran the fade-in handler and left the fade-out
    // one alone.
    EXPECT_EQ(journal, std::vector<std::string>{"in"});
    fade->OnFadeOutComplete();
    EXPECT_EQ(journal, (std::vector<std::string>{"in", "out"}));
    rt.frame();
    EXPECT_EQ(MenuFadeOut::Instance(), nullptr);
}

}  // namespace
}  // namespace gameplay::home

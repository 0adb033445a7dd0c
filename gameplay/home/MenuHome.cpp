/*
 * Connects the home screen's buttons to their modes. Each press goes through ChooseMode, which
 * stores the mode label, may request an interstitial and then runs the continuation that opens a
 * recipe menu or loads a scene. The label has to be stored first, because GameManager::Awake logs
 * it when a level starts.
 */
#include "gameplay/home/MenuHome.h"

#include "ads/GameServicesController.h"
#include "engine/core/Log.h"
#include "gameplay/GameGlobalStatic.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/home/MenuDrinkMode.h"
#include "gameplay/home/MenuNormalMode.h"
#include "services/FirebaseRemoteConfigProvider.h"

namespace gameplay::home {

namespace {

// A missing button costs only a warning, so the remaining buttons are still wired.
void Wire(engine::Ref<engine::Button>& button, const char* name, std::function<void()> click) {
    if (engine::Button* b = button.Get()) {
        b->onClick += std::move(click);
    } else {
        engine::Log::Warning(std::string("MenuHome: no ") + name + " button");
    }
}

// Looked up at press time rather than in Start; callers must handle null, in which case the press
// loads nothing.
ManagerGameDontDestroy* Game() {
    auto* game = ManagerGameDontDestroy::Instance();
    if (game == nullptr) engine::Log::Error("MenuHome: no ManagerGameDontDestroy to load a mode");
    return game;
}

}  // namespace

void MenuHome::ChooseMode(const std::string& mode, const std::string& place,
                          const std::function<void()>& then) {
    GameGlobalStatic::CurrentGameMode() = mode;
    if (services::FirebaseRemoteConfigProvider::ReadBool(
            services::FirebaseRemoteConfigProvider::is_enable_inter_on_button)) {
        if (auto* ads = ads::GameServicesController::Instance()) ads->ShowInterstitial(place);
    }
    // Runs whether or not an ad was requested, so a disabled flag or a missing ad controller never
    // blocks the mode.
    then();
}

void MenuHome::Start() {
    Wire(ButtonNormalMode, "normal mode",
         [] { ChooseMode("normal", "click_normal_mode", [] { MenuNormalMode::Show(); }); });
    Wire(ButtonDrinkMode, "drink mode",
         [] { ChooseMode("drink", "click_drink_mode", [] { MenuDrinkMode::Show(); }); });
    Wire(ButtonBuffetMode, "buffet mode", [] {
        ChooseMode("buffet", "click_buffet_mode", [] {
            if (auto* game = Game()) game->LoadToSceneBuffetMode();
        });
    });
    Wire(ButtonRedarMode, "troll mode", [] {
        ChooseMode("redar", "click_redar_mode", [] {
            if (auto* game = Game()) game->LoadToSceneRedarMode();
        });
    });
}

}  // namespace gameplay::home

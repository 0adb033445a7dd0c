/*
 * Turns a button press into a return to the home scene, with an optional interstitial first.
 */
#include "gameplay/ui/MainGameBackButton.h"

#include "ads/GameServicesController.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "services/FirebaseRemoteConfigProvider.h"

namespace gameplay {

namespace {

void BackToHome() {
    if (services::FirebaseRemoteConfigProvider::ReadBool(
            services::FirebaseRemoteConfigProvider::is_enable_inter_on_button)) {
        if (auto* ads = ads::GameServicesController::Instance())
            ads->ShowInterstitial("back_to_home");
    }
    // Runs whether or not an advert was requested, so a switched-off flag or missing service
    // cannot keep the player in the level.
    engine::SceneManager::LoadScene("Home");
}

}  // namespace

void MainGameBackButton::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick += BackToHome;
}

}  // namespace gameplay

/*
 * Resets the state a finished level may leave behind when the home scene starts: time scale, audio
 * and the selected recipe. The first-visit flag lives in an engine service, so it outlasts each
 * ManagerHome.
 */
#include "gameplay/home/ManagerHome.h"

#include "ads/GameServicesController.h"
#include "engine/core/Application.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "presentation/sound/AudioManager.h"
#include "startup/AndroidNotificationHelper.h"

namespace gameplay::home {

namespace {
struct HomeVisits {
    bool isCanShowBanner = false;
};
}  // namespace

bool& ManagerHome::isCanShowBanner() {
    return engine::Service<HomeVisits>().isCanShowBanner;
}

void ManagerHome::Awake() {
    engine::Application::SetTargetFrameRate(60);
}

void ManagerHome::Start() {
    engine::Time::SetTimeScale(1);
    startup::AndroidNotificationHelper::RequestNotification();
    if (auto* audio = presentation::sound::AudioManager::instance()) audio->StopAllAudio();
    // GameManager::SetupRoutine plays whatever recipe is stored here, so an old choice must not
    // survive the return home.
    if (auto* game = ManagerGameDontDestroy::Instance()) game->SelectedDrinkRecipe.reset();
    auto* services = ads::GameServicesController::Instance();
    if (services != nullptr) services->LoadReward();
    // First visit: the flag is false, so no banner shows and it turns true; the second visit takes
    // the upper branch.
    if (isCanShowBanner()) {
        if (services != nullptr) services->ShowBanner("on_home_screen", true);
    } else {
        isCanShowBanner() = true;
    }
}

}  // namespace gameplay::home

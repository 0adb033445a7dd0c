/*
 * Runs a level from the first pour to the emptied glass. Awake registers the instance and counts
 * the play, and Start launches SetupRoutine, which builds the valves whose presses call
 * StartSpawnWater and StopSpawnWater. CheckGlassEmpty marks drinking as under way and looks, at
 * the end of the frame, for remaining items or liquid; if there are none, ReportGlassEmpty
 * announces the finished drink once. Update feeds the tilt into a counter that starts and stops
 * the drinking sound. GlassIsEmpty and IsDestroyWater link these paths.
 */
#include "gameplay/level/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/GameServicesController.h"
#include "core/EventManager.h"
#include "core/Extensions.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "gameplay/GameEvents.h"
#include "gameplay/GameGlobalStatic.h"
#include "gameplay/SaveManager.h"
#include "gameplay/ui/TouchButton.h"
#include "gameplay/ui/UIManager.h"
#include "gameplay/ui/WaterValve.h"
#include "liquid/Hydrell_Spawner.h"
#include "presentation/sound/AudioManager.h"
#include "presentation/sound/GameSounds.h"
#include "presentation/sound/SoundManager.h"
#include "services/GameAnalyticsController.h"

namespace gameplay {

namespace {

struct Registration {
    engine::Ref<GameManager> instance;
};

presentation::sound::AudioManager* Audio() {
    return presentation::sound::AudioManager::instance();
}

void PlaySound(std::string_view key) {
    if (auto* sound = presentation::sound::SoundManager::Instance()) sound->PlaySound(key, 1);
}

}  // namespace

// FindService may find no registration, for instance before a GameManager has run Awake, so
// callers must expect null.
GameManager* GameManager::instance() {
    auto* registration = engine::FindService<Registration>();
    return registration != nullptr ? registration->instance.Get() : nullptr;
}

void GameManager::Awake() {
    canDrink = true;
    engine::Service<Registration>().instance = engine::Ref<GameManager>(this);
    engine::Application::SetTargetFrameRate(60);
    if (auto* ads = ads::GameServicesController::Instance()) ads->ShowBanner("start_game", false);
    // Counted before the analytics call so that the start is logged under the new number: a stored
    // 4 becomes 5, and ReportGlassEmpty later reads the same 5.
    SaveManager::IncreasePlayTimes();
    if (auto* analytics = services::GameAnalyticsController::Instance()) {
        analytics->LogLevelStart(SaveManager::GetPlayTimes(), GameGlobalStatic::CurrentGameMode());
        analytics->StartLogLevelTime();
    }
}

void GameManager::Start() {
    CheckDestroyWaterTimer = 0;
    GlassIsEmpty = true;
    currentWaterIndex = 0;
    SetWaterColor();
    if (uiManager) uiManager->InitComponent();
    StartCoroutine(SetupRoutine());
    if (auto* audio = Audio()) audio->StopDrinkWater();
}

// Index -1 with currentWaterIndex 2 gives waterSpawner[2], while index 1 gives
// currentWaterSpawner[1]. An index outside the chosen list or an unset entry ends in the log line
// and null.
liquid::Hydrell_Spawner* GameManager::SpawnerFor(int index) const {
    const auto& list = index < 0 ? waterSpawner : currentWaterSpawner;
    int at = index < 0 ? currentWaterIndex : index;
    if (at < 0 || at >= static_cast<int>(list.size()) || !list[static_cast<size_t>(at)]) {
        engine::Log::Error("GameManager: no liquid spawner for valve " + std::to_string(index));
        return nullptr;
    }
    return list[static_cast<size_t>(at)].Get();
}

void GameManager::StartSpawnWater(int index) {
    liquid::Hydrell_Spawner* spawner = SpawnerFor(index);
    // Leaving before the sound and the flags means a failed lookup neither plays a pour nor marks
    // the glass as filled.
    if (spawner == nullptr) return;
    if (auto* audio = Audio()) audio->PlayWaterFall();
    spawner->Spawn();
    GlassIsEmpty = false;
    emptyReported_ = false;
}

void GameManager::StopSpawnWater(int index) {
    // One pouring loop for every valve: any release pauses it.
    if (auto* audio = Audio()) audio->StopWaterFall();
    // The lookup comes after the sound is stopped, so the loop ends even when the spawner is
    // missing.
    if (liquid::Hydrell_Spawner* spawner = SpawnerFor(index)) spawner->StopSpawning();
}

void GameManager::SetWaterEnable(int index) {
    // Checked before anything is switched, so a bad index leaves the active liquid as it was.
    if (index < 0 || index >= static_cast<int>(waterSpawner.size()) ||
        !waterSpawner[static_cast<size_t>(index)]) {
        engine::Log::Error("GameManager: no liquid spawner " + std::to_string(index) +
                           " to enable");
        return;
    }
    for (size_t i = 0; i < waterSpawner.size(); ++i) {
        if (waterSpawner[i]) waterSpawner[i]->gameObject().SetActive(static_cast<int>(i) == index);
    }
    const auto& chosen = waterSpawner[static_cast<size_t>(index)];
    // Each liquid is added once and earlier ones stay in the list, so CheckGlassEmptyRoutine still
    // looks for liquid poured before the switch.
    if (std::find(currentWaterSpawner.begin(), currentWaterSpawner.end(), chosen) ==
        currentWaterSpawner.end()) {
        currentWaterSpawner.push_back(chosen);
    }
    SetWaterColor();
}

// Colours the single valve after the current liquid and ends any touch on it; the touch is ended
// even when the index has no spawner and the colour stays unchanged.
void GameManager::SetWaterColor() {
    if (!ButtonValveWater) return;
    if (currentWaterIndex >= 0 && currentWaterIndex < static_cast<int>(waterSpawner.size()) &&
        waterSpawner[static_cast<size_t>(currentWaterIndex)]) {
        ButtonValveWater->Init(waterSpawner[static_cast<size_t>(currentWaterIndex)]->FillColor);
    }
    ButtonValveWater->StopTouchingValveButton();
}

void GameManager::LeftWater() {
    if (waterSpawner.empty()) return;
    int count = static_cast<int>(waterSpawner.size());
    // Wraps around at the start: with three liquids, 0 goes to 2 and 2 goes to 1.
    currentWaterIndex = currentWaterIndex <= 0 ? count - 1 : currentWaterIndex - 1;
    SetWaterEnable(currentWaterIndex);
}

void GameManager::RightWater() {
    if (waterSpawner.empty()) return;
    int count = static_cast<int>(waterSpawner.size());
    // Wraps around at the end: with three liquids, 1 goes to 2 and 2 goes to 0.
    currentWaterIndex = currentWaterIndex >= count - 1 ? 0 : currentWaterIndex + 1;
    SetWaterEnable(currentWaterIndex);
}

void GameManager::SpawnComponent(Ingredient& ingredient, bool isUnlockByReward) {
    engine::Transform* parent = itemSpawnPos.Get();
    // Without a straw point a straw falls back to the topping point, where it counts as an item in
    // the glass for the empty check.
    if (ingredient.IngredientType == IngredientType::Straw && strawSpawnPos) {
        parent = strawSpawnPos.Get();
    }
    if (parent == nullptr) {
        engine::Log::Error("GameManager: no spawn point for " + ingredient.Key());
        return;
    }
    engine::Vector3 at = parent->position();
    // Parented to the spawn point because CheckGlassEmptyRoutine counts that point's children; z
    // is forced to 0 whatever the point's own depth. GlassIsEmpty stays untouched, so toppings
    // alone do not enable the drinking sound.
    engine::Instantiate(ingredient.gameObject(), {at.x, at.y, 0}, engine::Quaternion::identity(),
                        parent);
    // Only what lands in the glass makes a new emptying; a straw does not.
    if (parent == itemSpawnPos.Get()) emptyReported_ = false;
    PlaySound(presentation::sound::GameSounds::WaterDrop);
    GameEvents::OnSelectItem selected;
    selected.IsDontShowInter = isUnlockByReward;
    core::EventManager::Instance().TriggerEvent(selected);
}

void GameManager::RemoveAllStraw() {
    // Clears the straw point only; straws that fell back to the topping point stay.
    if (strawSpawnPos) core::Extensions::RemoveAllChilds(*strawSpawnPos);
}

// Each call starts its own routine, so several can finish in the same frame; emptyReported_
// reduces them to one report. The flag set here also lets UpdateDrinkSound accept a sideways tilt.
void GameManager::CheckGlassEmpty() {
    IsDestroyWater = true;
    StartCoroutine(CheckGlassEmptyRoutine());
}

engine::Routine GameManager::CheckGlassEmptyRoutine() {
    // After the frame's destructions, so what the drinking point removed is gone.
    co_yield engine::WaitForEndOfFrame{};
    // One remaining topping is enough to keep the drink unfinished, even with no liquid left.
    if (itemSpawnPos && itemSpawnPos->childCount() > 0) co_return;
    for (const auto& spawner : currentWaterSpawner) {
        if (spawner && spawner->HadWaterOnScene()) co_return;
    }
    ReportGlassEmpty();
}

void GameManager::ReportGlassEmpty() {
    if (emptyReported_) return;
    // Set before the event goes out, so a report triggered from a handler returns at once.
    emptyReported_ = true;
    GlassIsEmpty = true;
    PlaySound(presentation::sound::GameSounds::DrinkComplete);
    engine::Log::Info("Glass is null");
    core::EventManager::Instance().TriggerEvent(GameEvents::OnDrinkAllEvent{});
    if (auto* analytics = services::GameAnalyticsController::Instance()) {
        analytics->LogLevelComplete(SaveManager::GetPlayTimes(), analytics->GetPlayTimeDuration(),
                                    GameGlobalStatic::CurrentGameMode());
    }
}

void GameManager::BackToHome() {
    engine::SceneManager::LoadScene("Home");
}

void GameManager::Restart() {
    if (auto* ads = ads::GameServicesController::Instance()) ads->ShowInterstitial("restart_game");
    // Reloads the active scene by its build index, so the same call works in whichever scene this
    // controller sits.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void GameManager::Update() {
    if (engine::Input::GetMouseButtonDown(0) && isHideUI && uiManager) uiManager->ShowUI();
    UpdateDrinkSound(engine::Time::deltaTime());
}

// Integrates tilt over time instead of reacting to it directly. With a delay of 1, the counter
// must climb above 1 before the sound starts and drop below 0 before tilt alone stops it; in
// between the sound keeps its state, so short wobbles do not toggle it.
void GameManager::UpdateDrinkSound(float dt) {
    engine::Vector3 a = engine::Input::acceleration();
    float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    // A reading near zero has no direction; the zero vector avoids a division by zero and counts
    // as not tilted.
    engine::Vector3 n = length < 0.00001f ? engine::Vector3{} : a * (1 / length);
    float delay = DelayPlayDrinkSoundTime;
    float& counter = delayPlayDrinkSoundTimeCounter;
    bool upsideDown = n.y > 0;
    // Upright, n is about (0, -1). Tipped 50 degrees sideways it is about (0.77, -0.64), which
    // passes both limits; at 45 degrees n.y is -0.71 and fails.
    bool tippedWhileDrinking = IsDestroyWater && n.y > -0.7f && std::abs(n.x) > 0.7f;
    counter += (upsideDown || tippedWhileDrinking) ? dt : -dt;
    // The timer advances only while the flag is set and restarts from 0 once the flag drops.
    if (IsDestroyWater) {
        CheckDestroyWaterTimer += dt;
        if (CheckDestroyWaterTimer >= 0.5f) {
            CheckDestroyWaterTimer = 0;
            IsDestroyWater = false;
        }
    }
    // With a delay of 1 the range is -0.1 to 1.1, so a long tilt cannot build up time that must
    // later run down. The inner max keeps the upper bound from falling below the lower one for a
    // negative delay, which std::clamp does not allow.
    counter = std::clamp(counter, -0.1f, std::max(-0.1f, delay + 0.1f));
    auto* audio = Audio();
    if (audio == nullptr) return;
    if (counter > delay && !GlassIsEmpty && canDrink && EnableDrinkSound) audio->PlayDrinkWater();
    // An emptied glass stops the sound at once, without waiting for the counter. With
    // EnableDrinkSound off, neither the start nor the stop is requested here.
    if ((counter < 0 || GlassIsEmpty) && EnableDrinkSound) audio->StopDrinkWater();
}

}  // namespace gameplay

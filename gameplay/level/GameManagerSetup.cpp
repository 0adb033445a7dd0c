// The set-up routine of the gameplay scene: glass, liquids and their valves, toppings, then the
// valves' wiring.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GlassManager.h"
#include "gameplay/ui/TouchButton.h"
#include "gameplay/ui/WaterValve.h"
#include "liquid/Hydrell_Spawner.h"

namespace gameplay {

namespace {

constexpr float kEnlargedValveScale = 1.35f;
/// Liquid pours from this far below its valve.
constexpr float kSpoutBelowValve = 1.5f;
constexpr float kPrePourSeconds = 2.5f;

// Null when the spawner has no Ingredient component. The pointer refers to the string behind
// Key(), not to a copy, so it is meant for immediate comparison.
const std::string* SpawnerKey(const liquid::Hydrell_Spawner& spawner) {
    const auto* ingredient = spawner.GetComponent<Ingredient>();
    return ingredient != nullptr ? &ingredient->Key() : nullptr;
}

}  // namespace

// Spreads the set-up over several frames. Pairing fixes the order of currentWaterSpawner,
// PlaceValves makes the valves from that list, and the spawners can move only after the new valves
// have been laid out. Wiring comes last, so the valves do not react to presses until the toppings
// have dropped.
engine::Routine GameManager::SetupRoutine() {
    auto* game = ManagerGameDontDestroy::Instance();
    // The shared pointer stays in the coroutine's frame, so the recipe survives the waits below
    // even if the selection is reset meanwhile.
    std::shared_ptr<DrinkRecipe> recipe = game != nullptr ? game->SelectedDrinkRecipe : nullptr;
    if (recipe == nullptr) {
        co_yield nullptr;
        co_return;
    }
    if (recipe->Glass && glassManager) glassManager->SetGlass(*recipe->Glass, false);
    // Decided by the recipe, not by the spawners found: a recipe whose liquids all lack a spawner
    // still skips the single valve at the end.
    bool hasLiquids = !recipe->Water.empty();
    if (hasLiquids) {
        PairSpawners(recipe->Water);
        PlaceValves(recipe->Water.size());
        // The copies are laid out by the end of the frame.
        co_yield engine::WaitForEndOfFrame{};
        MoveSpawnersUnderValves();
        // Pours every liquid by itself for 2.5 seconds, through the same start and stop calls a
        // valve press uses. The toppings do not wait for it: the first drops about 1.25 seconds
        // after the pour begins.
        if (recipe->UseWater) {
            engine::Ref<GameManager> self(this);
            for (size_t k = 0; k < ButtonValveWaters.size(); ++k) {
                int index = static_cast<int>(k);
                StartSpawnWater(index);
                engine::Tweens::DelayedCall(
                    kPrePourSeconds,
                    [self, index] {
                        // The callback can fire after the controller is gone; the Ref check then
                        // turns it into a no-op.
                        if (self) self->StopSpawnWater(index);
                    },
                    true)
                    .SetLink(gameObject());
            }
        }
    }
    co_yield engine::WaitForSeconds{1};
    for (const auto& topping : recipe->Toppings) {
        // The wait precedes the null check, so an unset topping still takes its quarter second.
        // Four entries finish about 2 seconds after the liquids are set up.
        co_yield engine::WaitForSeconds{0.25f};
        if (topping) SpawnComponent(*topping, false);
    }
    if (hasLiquids) {
        for (size_t k = 0; k < ButtonValveWaters.size(); ++k) {
            WireValve(ButtonValveWaters[k].Get(), static_cast<int>(k));
        }
        co_return;
    }
    // A recipe without liquids uses the single valve; -1 makes SpawnerFor follow
    // currentWaterIndex.
    if (ButtonValveWater) WireValve(ButtonValveWater->TouchButton.Get(), -1);
    co_yield nullptr;
}

// Fills currentWaterSpawner in the order of waterSpawner, not of the recipe: with spawners A, B, C
// and a recipe of C, A, the result is A, C, so valve 0 pours A. It appends without clearing, so it
// relies on the list being empty beforehand.
void GameManager::PairSpawners(const std::vector<engine::Ref<Ingredient>>& liquids) {
    for (const auto& spawner : waterSpawner) {
        if (!spawner) continue;
        // Every spawner is switched off first, and only those whose key matches a recipe liquid
        // come back on.
        spawner->gameObject().SetActive(false);
        const std::string* key = SpawnerKey(*spawner);
        if (key == nullptr) {
            engine::Log::Warning("GameManager: spawner '" + spawner->gameObject().name +
                                 "' carries no liquid ingredient");
            continue;
        }
        for (const auto& liquid : liquids) {
            if (!liquid || liquid->Key() != *key) continue;
            spawner->gameObject().SetActive(true);
            currentWaterSpawner.push_back(spawner);
        }
    }
    // A liquid without a spawner gets no valve; the others stay paired by key.
    for (const auto& liquid : liquids) {
        bool found = false;
        for (const auto& spawner : waterSpawner) {
            const std::string* key = spawner ? SpawnerKey(*spawner) : nullptr;
            found = found || (key != nullptr && liquid && *key == liquid->Key());
        }
        if (!found) {
            engine::Log::Error("GameManager: recipe liquid '" +
                               (liquid ? liquid->Key() : std::string("<none>")) +
                               "' has no spawner; its valve is skipped");
        }
    }
}

// Makes one valve copy per entry of currentWaterSpawner and collects their touch areas, so index k
// means the same liquid in both lists. Needs PairSpawners to have run.
void GameManager::PlaceValves(size_t recipeLiquids) {
    ButtonValveWaters.clear();
    if (!ButtonValveWater) {
        engine::Log::Error("GameManager: no valve template");
        return;
    }
    engine::GameObject& source = ButtonValveWater->gameObject();
    // The template itself is not used in this mode; as it is inactive when copied, each copy is
    // activated explicitly.
    source.SetActive(false);
    engine::Transform* parent =
        ButtonValveParent ? &ButtonValveParent->transform() : source.transform().parent();
    for (size_t k = 0; k < currentWaterSpawner.size(); ++k) {
        engine::Ref<engine::GameObject> copy = engine::Instantiate(source, parent);
        if (!copy) continue;
        copy->SetActive(true);
        // Goes by the recipe's own count: with three liquids of which only two have spawners, the
        // two valves keep their normal size.
        if (recipeLiquids <= 2) {
            copy->transform().SetLocalScale({kEnlargedValveScale, kEnlargedValveScale, 1});
        }
        auto* valve = copy->GetComponent<WaterValve>();
        if (valve == nullptr) continue;
        ButtonValveWaters.push_back(valve->TouchButton);
        if (currentWaterSpawner[k]) valve->Init(currentWaterSpawner[k]->FillColor);
    }
}

// Converts each valve's position from the interface to the screen and then into the world, so the
// liquid appears to come out of its valve. Must run after layout, or the copies' positions are not
// final yet.
void GameManager::MoveSpawnersUnderValves() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::Error("GameManager: no main camera to place the liquids under their valves");
        return;
    }
    // The lists can differ in length, for example when there is no valve template; the shorter one
    // bounds the loop.
    size_t count = std::min(currentWaterSpawner.size(), ButtonValveWaters.size());
    for (size_t k = 0; k < count; ++k) {
        TouchButton* button = ButtonValveWaters[k].Get();
        if (button == nullptr || !currentWaterSpawner[k]) continue;
        engine::Camera* eventCamera =
            button->positionRect
                ? engine::RectTransformUtility::EventCameraOf(*button->positionRect)
                : nullptr;
        engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(
            eventCamera, button->GetValvePosition());
        // ScreenToWorldPoint needs a distance from the camera: a camera at z = -10 gives 10, which
        // reaches the plane z = 0 where the liquid is placed.
        float depth = -camera->transform().position().z;
        engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
        // A valve at world height 4 puts its spawner at 2.5.
        currentWaterSpawner[k]->transform().SetPosition({world.x, world.y - kSpoutBelowValve, 0});
    }
}

// The handlers keep the index, not the spawner. For -1 the liquid is therefore looked up at press
// time, and LeftWater or RightWater need no rewiring.
void GameManager::WireValve(TouchButton* button, int index) {
    if (button == nullptr) return;
    engine::Ref<GameManager> self(this);
    button->OnEnd += [self, index] {
        if (self) self->StopSpawnWater(index);
    };
    button->OnStart += [self, index] {
        if (self) self->StartSpawnWater(index);
    };
}

}  // namespace gameplay

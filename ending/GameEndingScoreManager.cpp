/*
 * Keeps a running score per ending type and publishes the highest as CurrentEffectScore. Presses
 * on unlocked ingredients score directly; presses on locked ones are remembered by key and score
 * when the unlock event arrives. Both paths meet in AddScore, which also requests the visual
 * effect.
 */
#include "ending/GameEndingScoreManager.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/FloatText.h"
#include "core/HLog.h"
#include "ending/ToppingVfx.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ending {

using gameplay::EffectScore;
using gameplay::EndingType;
using gameplay::Ingredient;

void GameEndingScoreManager::Start() {
    AllEffectStore.clear();
    CurrentEffectScore = EffectScore{};
    awaitingUnlock_.clear();
    auto& bus = core::EventManager::Instance();
    bus.AddListener(core::EventDelegate<gameplay::OnClickIngredientEvent>(
                        this, &GameEndingScoreManager::OnClickIngredient),
                    false);
    bus.AddListener(core::EventDelegate<gameplay::UnlockIngredientEvent>(
                        this, &GameEndingScoreManager::OnUnlockIngredient),
                    false);
}

void GameEndingScoreManager::OnClickIngredient(const gameplay::OnClickIngredientEvent& press) {
    Ingredient* item = press.IngredientSelect.Get();
    if (item == nullptr) {
        engine::Log::Warning("GameEndingScoreManager: a press without an item is not scored");
        return;
    }
    if (item->EffectScore.Type == EndingType::None) return;
    if (!item->IsUnlock) {
        // Repeated presses on a locked item store its key once, so the unlock scores it once.
        if (std::find(awaitingUnlock_.begin(), awaitingUnlock_.end(), item->Key()) ==
            awaitingUnlock_.end()) {
            awaitingUnlock_.push_back(item->Key());
        }
        return;
    }
    // An unlock and a press can arrive for the same item in one frame. The unlock has already
    // scored it, so that press is swallowed; clearing the key lets a further press count.
    if (countedAtUnlockKey_ == item->Key() && countedAtUnlockFrame_ == engine::Time::frameCount()) {
        countedAtUnlockKey_.clear();
        return;
    }
    AddScore(*item);
}

void GameEndingScoreManager::OnUnlockIngredient(const gameplay::UnlockIngredientEvent& unlock) {
    Ingredient* item = unlock.IngredientUnlock.Get();
    if (item == nullptr) return;
    auto waiting = std::find(awaitingUnlock_.begin(), awaitingUnlock_.end(), item->Key());
    // An unlock that no earlier press was waiting for adds no score.
    if (waiting == awaitingUnlock_.end()) return;
    awaitingUnlock_.erase(waiting);
    countedAtUnlockKey_ = item->Key();
    countedAtUnlockFrame_ = engine::Time::frameCount();
    AddScore(*item);
}

void GameEndingScoreManager::AddScore(Ingredient& item) {
    const EffectScore& effect = item.EffectScore;
    if (effect.Type == EndingType::None) return;
    SpawnVfx(item);

    auto entry = std::find_if(AllEffectStore.begin(), AllEffectStore.end(),
                              [&](const EffectScore& e) { return e.Type == effect.Type; });
    if (entry != AllEffectStore.end()) {
        // Only the first item of a type brings its own score; each later one adds 1, so a type
        // entered at 2 goes to 3.
        entry->Score += 1.0f;
    } else {
        AllEffectStore.push_back(effect);
    }

    // The first entry holding the largest value: earlier types win ties.
    const EffectScore* leader = &AllEffectStore.front();
    // The store cannot be empty here. With Hot and then Cold both at 2, Hot leads; another Cold
    // makes 3 and takes over.
    for (const EffectScore& e : AllEffectStore) {
        if (e.Score > leader->Score) leader = &e;
    }
    core::HLog::Log("Max key " + gameplay::ToString(leader->Type));
    core::HLog::Log("Max value " + core::FloatText(leader->Score));
    CurrentEffectScore = EffectScore{leader->Type, leader->Score};
    core::HLog::Log("Mixing effect score: " + CurrentEffectScore.ToString());
}

void GameEndingScoreManager::SpawnVfx(Ingredient& item) {
    const auto* vfx = item.GetComponent<ToppingVfx>();
    // An item without an effect is still scored by AddScore.
    if (vfx == nullptr || !vfx->Vfx) return;
    gameplay::SpawnIngredientVfxEvent e;
    e.vfx = vfx->Vfx;
    core::EventManager::Instance().TriggerEvent(e);
}

}  // namespace ending

/*
 * Keeps three things in step: the list of unlocked keys, its stored JSON copy and the IsUnlock
 * flag on each catalogue item. At start the stored keys are read, the items unlocked from the
 * beginning are added on the first run, and every flag is then set from the list. A later unlock
 * is announced first, then added to the list, flagged and stored. The scene routes go through the
 * startup loader when there is one and load directly otherwise.
 */
#include "gameplay/ManagerGameDontDestroy.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/settings/Settings.h"
#include "gameplay/GameEvents.h"
#include "startup/SceneLoaderV2.h"

namespace gameplay {

namespace {

constexpr const char* kUnlockKey = "unlock_ingredient";
constexpr const char* kFirstDataKey = "first_data";
constexpr const char* kUnreadableCopyKey = "unlock_ingredient_unreadable";

/// The stored list; a value that is not a JSON array of strings is kept aside, never overwritten.
std::vector<std::string> ReadUnlocks() {
    std::string text = engine::Settings::GetString(kUnlockKey, "");
    std::vector<std::string> keys;
    if (text.empty()) return keys;
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
        engine::Log::Warning("Stored unlocks are not a JSON array; kept under \"" +
                             std::string(kUnreadableCopyKey) + "\" and starting from none");
        // Copied now because the next StoreUnlocks replaces the value under the main key.
        engine::Settings::SetString(kUnreadableCopyKey, text);
        return keys;
    }
    for (const auto& item : parsed) {
        // One bad entry does not cost the rest: ["Ice", 3] still yields "Ice".
        if (item.is_string()) {
            keys.push_back(item.get<std::string>());
        } else {
            engine::Log::Warning("Stored unlocks: skipped an entry that is not a key: " +
                                 item.dump());
        }
    }
    return keys;
}

}  // namespace

// Skips references whose item is gone. An item present in two lists is visited twice, which is one
// way a key gets stored twice.
template <class F>
void ManagerGameDontDestroy::ForEachItem(F&& visit) {
    for (auto* list : {&ComponentList, &glassList, &StrawList, &CustomList}) {
        for (auto& item : *list) {
            if (Ingredient* ingredient = item.Get()) visit(*ingredient);
        }
    }
}

void ManagerGameDontDestroy::PostStart() {
    SingletonDontDestroyMono::PostStart();
    SetFirstData();
}

void ManagerGameDontDestroy::SetFirstData() {
    unlockedIngredients = ReadUnlocks();
    // The seeds are appended to whatever was read, so unlocks already stored survive even if the
    // flag is missing.
    if (engine::Settings::GetInt(kFirstDataKey, 0) == 0) {
        ForEachItem([&](Ingredient& item) {
            if (!item.UnlockAtStart) return;
            unlockedIngredients.push_back(item.Key());
            item.IsUnlock = true;
        });
        // The seeds are stored before the flag that says they were: a failure between the two
        // seeds again next launch instead of losing them.
        StoreUnlocks();
        engine::Settings::SetInt(kFirstDataKey, 1);
    }
    // Writes false as well as true, so a flag left on a shared item cannot outlive the stored
    // list. It also covers items that share a key.
    ForEachItem([&](Ingredient& item) { item.IsUnlock = IsUnlocked(item.Key()); });
}

bool ManagerGameDontDestroy::IsUnlocked(const std::string& key) const {
    return std::find(unlockedIngredients.begin(), unlockedIngredients.end(), key) !=
           unlockedIngredients.end();
}

void ManagerGameDontDestroy::StoreUnlocks() const {
    // Writes the whole list each time; an empty one becomes [], which reads back as no keys.
    engine::Settings::SetString(kUnlockKey, nlohmann::json(unlockedIngredients).dump());
}

void ManagerGameDontDestroy::UnlockComponent(Ingredient& ingredient) {
    engine::Ref<Ingredient> ref(ingredient);
    UnlockIngredientEvent e;
    e.IngredientUnlock = ref;
    core::EventManager::Instance().TriggerEvent(e);
    // A handler may have destroyed the item, leaving `ingredient` dangling, so it must not be
    // touched and nothing is recorded.
    if (!ref) return;
    unlockedIngredients.push_back(ingredient.Key());
    ingredient.IsUnlock = true;
    StoreUnlocks();
}

void ManagerGameDontDestroy::LoadScene(const presentation::SceneReference& scene) {
    // The direct load below lets a scene work when it runs without the startup loader.
    if (auto* loader = startup::SceneLoaderV2::Instance()) {
        loader->LoadScene(scene.ToString(), startup::SceneLoaderOptions{});
        return;
    }
    engine::Log::Warning("No startup scene loader is present; loading '" + scene.ToString() +
                         "' directly");
    engine::SceneManager::LoadScene(scene.ToString());
}

void ManagerGameDontDestroy::LoadToSceneGamePlay() {
    LoadScene(SceneNormalMode);
}
void ManagerGameDontDestroy::LoadToSceneBuffetMode() {
    LoadScene(SceneBuffetMode);
}
void ManagerGameDontDestroy::LoadToSceneRedarMode() {
    LoadScene(SceneRedarMode);
}

}  // namespace gameplay

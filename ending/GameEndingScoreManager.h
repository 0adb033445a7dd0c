#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/SingletonMono.h"
#include "gameplay/EffectScore.h"
#include "gameplay/GameEvents.h"
#include "gameplay/Ingredient.h"

namespace ending {

/// Tallies the ending types of the items the player puts into the drink and names the leader,
/// whose reaction the character plays once the last task completes.
class GameEndingScoreManager : public core::SingletonMono<GameEndingScoreManager> {
public:
    /// One entry per ending type, in the order the types first entered; that order breaks ties.
    std::vector<gameplay::EffectScore> AllEffectStore;
    /// The leader; None with 0 until an item with an effect is scored.
    gameplay::EffectScore CurrentEffectScore;

    /// The first item of a type brings its own score, every later one of that type adds 1.
    void AddScore(gameplay::Ingredient& item);
    void SpawnVfx(gameplay::Ingredient& item);

protected:
    void Start() override;

private:
    void OnClickIngredient(const gameplay::OnClickIngredientEvent& press);
    void OnUnlockIngredient(const gameplay::UnlockIngredientEvent& unlock);

    // A locked item is placed only after its reward is earned, so its press waits for the unlock.
    std::vector<std::string> awaitingUnlock_;
    // An unlock granted inside the dispatch of the press itself was already counted; the press
    // that follows in the same frame must not count the item again.
    std::string countedAtUnlockKey_;
    int64_t countedAtUnlockFrame_ = -1;
};

}  // namespace ending
